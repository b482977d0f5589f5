function screen = funnelRule(eye, radial, height)
% screen = funnelRule(eye, radial, height): the conical-mirror rule worked
% through one vertex at a time, in its order of operations.
  screen = zeros(size(eye));
  for j = 1:columns(eye)
    x = eye(1, j); y = eye(2, j); z = eye(3, j);
    r = sqrt(x * x + y * y);
    flag = 1;
    e = 1 / (r * radial - z * height);
    f = 1 / r;
    if e < 0 || e > f
      flag = 0; e = f;
    end
    screen(:, j) = [x * e; y * e; flag];
  end
end
