function screen = ringRule(eye, slope, horizon)
% screen = ringRule(eye, slope, horizon): the toroidal-screen rule worked
% through one vertex at a time, in its order of operations.
  screen = zeros(size(eye));
  for j = 1:columns(eye)
    x = eye(1, j); y = eye(2, j); z = eye(3, j);
    r = sqrt(x * x + y * y);
    flag = 1;
    e = atan(z / r) * slope + horizon;
    if e < 0
      flag = 0; e = 0;
    elseif e > 1
      flag = 0; e = 1;
    end
    screen(:, j) = [(e * x) / r; (e * y) / r; flag];
  end
end
