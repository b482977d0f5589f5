function s = funnelInOctave(eye)
% s = funnelInOctave(eye): mapFunnelScreen as vectorised Octave code.
  x = eye(1, :); y = eye(2, :); z = eye(3, :);
  r = sqrt(x .* x + y .* y);
  e = 1 ./ (r * 2.0349 - z * 0.98988);
  f = 1 ./ r;
  flag = ones(size(e));
  rim = e < 0 | e > f;
  flag(rim) = 0; e(rim) = f(rim);
  s = [x .* e; y .* e; flag];
end
