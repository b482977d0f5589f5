function screen = planarRule(eye, focal)
% screen = planarRule(eye, focal): the flat-screen rule over whole rows, the
% quotient first, then the focal.
  S = double(single(1.8));
  sx = focal * (eye(1,:) ./ eye(2,:));
  sy = focal * (eye(3,:) ./ eye(2,:));
  flag = ones(1, columns(eye));
  behind = eye(2,:) <= 0;
  flag(behind) = 0;
  sx(behind) = -S; sx(behind & eye(1,:) > 0) = S;
  sy(behind) = -1; sy(behind & eye(3,:) > 0) = 1;
  screen = [sx; sy; flag];
end
