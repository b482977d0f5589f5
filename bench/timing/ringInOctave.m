function s = ringInOctave(eye)
% s = ringInOctave(eye): mapRingScreen as vectorised Octave code.
  x = eye(1, :); y = eye(2, :); z = eye(3, :);
  r = sqrt(x .* x + y .* y);
  e = atan(z ./ r) * 0.4625 + 0.4929;
  flag = ones(size(e));
  low = e < 0; high = e > 1;
  flag(low | high) = 0; e(low) = 0; e(high) = 1;
  s = [(e .* x) ./ r; (e .* y) ./ r; flag];
end
