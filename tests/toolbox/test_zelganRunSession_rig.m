% The runner on a rig: a cue stem with scripted steering, a ring with
% non-default constants and a 100 degree flat view, the rig's windows listed
% in either order.  Each role draws the same pixels in its own place whatever
% the order, as the screens and windows given by hand do; the session folder
% holds the rig; a wrong rig is refused before anything is opened.
work = getenv('ZELGAN_TEST_WORK');
function world = cueStem(condition)
  cues = [0.9 0.2 0.2; 0.2 0.2 0.9];
  d.floors = struct('area', [-4 4 0 30], 'color', [0.4 0.4 0.4]);
  d.walls = struct('from', {[-4 0], [4 0], [-4 30]}, 'to', {[-4 30], [4 30], [4 30]}, ...
                   'color', {cues(condition.cue, :), cues(condition.cue, :), [0.8 0.8 0.8]});
  d.regions = struct('name', 'end', 'area', [-4 4 4 30]);
  d.start = [0 1 0];
  world = zelganWorld(d);
end
task.world = @cueStem;
task.states = struct('name', {'run', 'interval'}, 'regions', {'end', {}}, 'show', {'world', 'blank'}, ...
                     'duration', {2, 0}, 'teleport', {[], 'start'});
task.conditions = struct('cue', [1; 2]);
task.order = 'sequential';
task.trials = 2;
task.gains = [0.5 0.5];
up = 265;

ring = struct('role', 'ring', 'constants', [0.3 0.6], 'focal', [], 'place', [0; 0; 64; 48; 0]);
flat = struct('role', 'flat', 'constants', [], 'focal', zelganFocal(100), 'place', [64; 0; 80; 48; 0]);
world = struct('unit', 'm', 'farthest', 1000);

% the first frame of each window, read back as the session runs
global firstFrames
function keepFirstFrames(trial)
  global firstFrames
  if isempty(firstFrames)
    firstFrames = {zelganGLWindows(5, 1), zelganGLWindows(5, 2)};
  end
end
function frames = runOn(task, folder, varargin)
  global firstFrames
  firstFrames = {};
  session = zelganRunSession(task, 'output', folder, 'input', @(trial) 265, 'watch', @keepFirstFrames, varargin{:});
  assert(session.trials == 2 && strcmp(session.ended, 'done'), 'the session in %s ended early', folder);
  frames = firstFrames;
end

byRole = struct();
orders = {'ringFirst', [ring, flat]; 'flatFirst', [flat, ring]};
for k = 1:size(orders, 1)
  rig = struct('windows', orders{k, 2}, 'world', world, 'bodyRadius', 0.2, 'notes', '');
  rigFile = fullfile(work, [orders{k, 1} '.json']);
  zelganSaveRig(rigFile, rig);
  folder = fullfile(work, orders{k, 1});
  frames = runOn(task, folder, 'rig', rigFile);
  assert(isequal(zelganLoadRig(fullfile(folder, 'rig.json')), rig), '%s: rig.json is not the rig', orders{k, 1});
  about = jsondecode(fileread(fullfile(folder, 'session.json')));
  assertSameBits(about.windows, [[orders{k, 2}.place]; 1 0], [orders{k, 1} ': the windows, swapping by the recipe']);
  for w = 1:2
    role = orders{k, 2}(w).role;
    if isfield(byRole, role)
      assert(isequal(byRole.(role), frames{w}), '%s: the %s window drew another image', orders{k, 1}, role);
    end
    byRole.(role) = frames{w};
  end
end
assert(numel(unique(byRole.ring(:))) > 2 && numel(unique(byRole.flat(:))) > 2, 'the windows drew no scene');
byHand = runOn(task, fullfile(work, 'byHand'), 'windows', [[ring.place; 1], [flat.place; 0]], ...
               'screens', struct('projection', {'ring', 'planar'}, 'constants', {[0.3 0.6], zelganFocal(100)}));
assert(isequal(byHand, {byRole.ring, byRole.flat}), 'the rig draws other images than its screens given by hand');

% refusals, before a window is opened or a file is written
rig = struct('windows', [ring, flat], 'world', world, 'bodyRadius', 0.2);
wrongRole = rig;
wrongRole.windows(2).role = 'flat screen';
mkdir(fullfile(work, 'holdsRig'));
zelganSaveRig(fullfile(work, 'holdsRig', 'rig.json'), rig);
refused = {
  {'rig', wrongRole},                               'zelganRunSession:value', 'rig: windows\(2\).role must be'
  {'rig', fullfile(work, 'none.json')},             'zelganRunSession:value', 'rig: cannot read'
  {'rig', setfield(rig, 'colour', 1)},              'zelganRunSession:field', 'rig: rig has an unknown field "colour"'
  {'rig', rig, 'screens', struct('projection', 'ring')}, 'zelganRunSession:arguments', 'the rig or screens'
  {'rig', rig, 'output', fullfile(work, 'holdsRig')}, 'zelganRunSession:output', 'holds a rig.json'
};
for k = 1:size(refused, 1)
  assertRaises(@() zelganRunSession(task, 'output', fullfile(work, 'refused'), refused{k, 1}{:}), refused{k, 2:3});
end
assert(~exist(fullfile(work, 'refused', 'frames.csv'), 'file'), 'a refused session left a frame log');
assertRaises(@() zelganGLWindows(5, 1), 'zelganGLWindows:closed', 'no window');
