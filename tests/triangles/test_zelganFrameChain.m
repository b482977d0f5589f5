% zelganFrameChain gives the arrays of the chain of single modules to the
% last bit, for a flat + ring, a flat + funnel and a single curved view, with
% and without constants, from a scene with vertices at, behind and above the
% viewer; and refuses calls outside its contract by name.
rand('seed', 7);
world = [(rand(3, 300) - 0.5) * 20, [1 1 0.5; 1 -2 0.5; 1 1 10.5; NaN 0 0]'];
N = size(world, 2);
triangles = int32(floor(rand(3, 700) * N));
T = size(triangles, 2);
enabled = rand(1, T) > 0.1;
pose = [1 1 0.5 0.3];

projections = {@mapPlanar, @mapRingScreen, @mapFunnelScreen};
cases = {[1 2], []; [1 3], [1.5 0; 2.2 1.1]'; 2, [0.3; 0.6]; [3 1 2], []};
for k = 1:rows(cases)
  [rules, constants] = cases{k, :};
  [eye, dist] = zelganEyeSpace(world, pose);
  views = cell(1, numel(rules));
  for v = 1:numel(rules)
    if isempty(constants)
      views{v} = projections{rules(v)}(eye);
    elseif rules(v) == 1
      views{v} = projections{rules(v)}(eye, constants(1, v));
    else
      views{v} = projections{rules(v)}(eye, constants(:, v)');
    end
  end
  screen = cat(3, views{:});
  V = numel(rules);
  visible = zelganFaceCull(triangles, screen, V, N, enabled);
  [~, drawOrder] = zelganFaceNearest(dist, triangles);
  expectedOrdered = zelganFaceSequence(visible, T, V, drawOrder);
  expectedDepth = zelganDepthStamp(screen, dist, N, V);

  if isempty(constants)
    [depth, ordered] = zelganFrameChain(world, pose, triangles, enabled, rules);
  else
    [depth, ordered] = zelganFrameChain(world, pose, triangles, enabled, rules, constants);
  end
  assert(isequaln(depth, expectedDepth) && isequal(size(depth), size(expectedDepth)), ...
         'depthCoords differ for rules %s', mat2str(rules));
  assert(isequal(ordered, expectedOrdered) && isa(ordered, 'int32'), ...
         'orderedTriangles differ for rules %s', mat2str(rules));
end

refused = {
  {world, pose, triangles, enabled},                       'zelganFrameChain:arguments'
  {world, pose, double(triangles), enabled, [1 2]},        'zelganFrameChain:class'
  {world(1:2, :), pose, triangles, enabled, [1 2]},        'zelganFrameChain:shape'
  {world, pose, triangles, enabled(1:10), [1 2]},          'zelganFrameChain:shape'
  {world, pose, triangles, enabled, [1 4]},                'zelganFrameChain:value'
  {world, pose, triangles, enabled, [1 2], [0 0; 1 1]},    'zelganFrameChain:value'
  {world, pose, triangles + int32(N), enabled, [1 2]},     'zelganFrameChain:index'
};
for k = 1:rows(refused)
  try
    zelganFrameChain(refused{k, 1}{:});
    error('test:refused', 'call %d was not refused', k);
  catch err
    assert(strcmp(err.identifier, refused{k, 2}), 'call %d: %s instead of %s', k, err.identifier, refused{k, 2});
  end
end
