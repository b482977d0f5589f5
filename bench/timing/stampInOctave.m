function depth = stampInOctave(screen, dist, V)
% depth = stampInOctave(screen, dist, V): zelganDepthStamp as vectorised
% Octave code.
  depth = screen;
  depth(3, :, :) = repmat(dist, [1 1 V]);
end
