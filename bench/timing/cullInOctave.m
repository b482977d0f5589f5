function visible = cullInOctave(tri, screen, V, N, enabled)
% visible = cullInOctave(tri, screen, V, N, enabled): zelganFaceCull as
% vectorised Octave code.
  flags = reshape(screen(3, :, :), N, V) == 1;
  idx = double(tri) + 1;
  keep = (flags(idx(1, :), :) | flags(idx(2, :), :) | flags(idx(3, :), :)) & enabled(:);
  visible = repmat(tri, [1 1 V]) .* int32(reshape(keep, 1, size(tri, 2), V));
end
