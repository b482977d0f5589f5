% ZELGANDEMO The Zelgan engine demo: a viewer walks through a small world,
% and every step the world is put in the viewer's frame and projected.
%
% Run it with ./zelgan demo, or from Octave or MATLAB with the built modules
% and this folder on the path.

world = demoWorld();
steps = 24;
fprintf('Zelgan demo: %d vertices, %d triangles\n', size(world.vertices, 2), size(world.triangles, 2));
fprintf('%5s %8s %8s %8s %10s\n', 'step', 'x', 'y', 'heading', 'in view');
for step = 0:steps - 1
  t = step / steps;
  pose = [4 * cos(2 * pi * t), 4 * sin(2 * pi * t), 0.8, 2 * pi * t];
  [eyeVertices, vertexDistances] = zelganEyeSpace(world.vertices, pose);
  screenCoords = mapPlanar(eyeVertices);
  fprintf('%5d %8.3f %8.3f %8.3f %10d\n', step, pose(1), pose(2), pose(4), sum(screenCoords(3, :) == 1));
end
