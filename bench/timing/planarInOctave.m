function s = planarInOctave(eye)
% s = planarInOctave(eye): mapPlanar as vectorised Octave code.
  S = double(single(1.8));
  x = eye(1, :); y = eye(2, :); z = eye(3, :);
  sx = x ./ y; sy = z ./ y; flag = ones(size(y));
  behind = y <= 0;
  flag(behind) = 0;
  sx(behind) = -S; sx(behind & x > 0) = S;
  sy(behind) = -1; sy(behind & z > 0) = 1;
  s = [sx; sy; flag];
end
