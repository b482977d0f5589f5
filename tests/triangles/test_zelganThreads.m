% The triangle modules from Octave under setenv('ZELGAN_THREADS', ...): the
% same bits for any thread count, read at every call, and the first bad entry
% reported whichever thread meets it.
rand('seed', 31);
N = 150000; T = 2 * N; V = 2;
triangles = int32(floor(rand(3, T) * N));
screen = rand(3, N, V);
screen(3, :, :) = floor(rand(1, N, V) * 3) / 2;  % flags 0, 0.5 and 1
screen(3, 1:7:end, 1) = NaN;
enabled = rand(1, T) > 0.1;
order = randperm(T);
distances = rand(1, N) * 50;
distances(1:5:end) = -0;
distances(2:5:end) = Inf;

before = getenv('ZELGAN_THREADS');
results = {};
for setting = {'1', '2', '3', '7', ''}
  if isempty(setting{1})
    unsetenv('ZELGAN_THREADS');
  else
    setenv('ZELGAN_THREADS', setting{1});
  end
  visible = zelganFaceCull(triangles, screen, V, N, enabled);
  results{end + 1} = {visible, zelganFaceSequence(visible, T, V, order), ...
                      zelganDepthStamp(screen, distances, N, V)};
  late = order; late(T - 2) = NaN;
  early = late; early(12) = 0.5;
  assertRaises(@() zelganFaceSequence(visible, T, V, late), 'zelganFaceSequence:index', ...
               sprintf('drawOrder\\(%d\\) is nan', T - 2));
  assertRaises(@() zelganFaceSequence(visible, T, V, early), 'zelganFaceSequence:index', ...
               'drawOrder\(12\) is 0.5');
end
if isempty(before)
  unsetenv('ZELGAN_THREADS');
else
  setenv('ZELGAN_THREADS', before);
end

expected = triangles .* int32(any(reshape(screen(3, triangles + 1, 1) == 1, 3, T), 1) & enabled);
assertSameBits(results{1}{1}(:, :, 1), expected, 'culling against Octave');
for k = 2:numel(results)
  for m = 1:3
    assertSameBits(results{k}{m}, results{1}{m}, sprintf('setting %d, output %d', k, m));
  end
end
