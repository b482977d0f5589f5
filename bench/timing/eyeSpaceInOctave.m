function [eye, dist] = eyeSpaceInOctave(world, pose)
% [eye, dist] = eyeSpaceInOctave(world, pose): zelganEyeSpace as vectorised
% Octave code, for a heading other than 0.
  d = world - pose(1:3)';
  dist = sqrt((d(1, :) .* d(1, :) + d(2, :) .* d(2, :)) + d(3, :) .* d(3, :));
  ca = cos(-pose(4)); sa = sin(-pose(4));
  eye = [d(1, :) * ca - d(2, :) * sa; d(2, :) * ca + d(1, :) * sa; d(3, :)];
end
