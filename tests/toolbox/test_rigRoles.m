% A rig file that names each window's role: the screens and windows by role
% whatever the windows' order, the file read back to the last bit, the
% older one-screen form read by its positions, and each wrong field named.
file = fullfile(getenv('ZELGAN_TEST_WORK'), 'rig.json');
ring = struct('role', 'ring', 'constants', [0.18732169270515442, 1.5231300592422485], 'focal', [], ...
              'place', [0; 0; 640; 480; 0; 1; 0; 2000 / 3]);
flat = struct('role', 'flat', 'constants', [], 'focal', zelganFocal(100), ...
              'place', [640; 0; 320; 240; 4; 1; 60; 2000 / 3]);
world = struct('unit', 'cm', 'farthest', 2000 / 3);

% in either order, each role keeps its constants and its window's place
byRole = struct();
for order = {[ring, flat], [flat, ring]}
  rig = struct('windows', order{1}, 'world', world, 'bodyRadius', exp(-2), 'notes', '');
  zelganSaveRig(file, rig);
  back = zelganLoadRig(file);
  assert(isequal(back, rig), 'the rig came back as %s', jsonencode(back));
  [windowParams, screens] = zelganRigWindows(back);
  assertSameBits(windowParams, [order{1}.place], 'the places in the rig''s order');
  assertSameBits([screens.window], [1 2], 'screen k in window k');
  for k = 1:2
    seen = {screens(k).constants, windowParams(:, screens(k).window)};
    if isfield(byRole, screens(k).projection)
      assert(isequal(byRole.(screens(k).projection), seen), 'the %s screen moved with the order', ...
             screens(k).projection);
    end
    byRole.(screens(k).projection) = seen;
  end
end
assertSameBits(byRole.planar{1}, zelganFocal(100), 'the flat window''s focal');
assertSameBits(byRole.ring{1}, ring.constants, 'the ring''s constants');

% a window without the constants its role does not take, as a file written
% by hand gives it, and a farthest distance far from the default
fid = fopen(file, 'w');
fprintf(fid, ['{"windows": [{"role": "funnel", "constants": [2.5, 0.75], "place": [0, 0, 64, 48, 0]},\n' ...
              '             {"place": [64, 0, 64, 48, 0], "role": "flat", "focal": 1}],\n' ...
              ' "world": {"unit": "m", "farthest": 50}, "bodyRadius": 0.2}']);
fclose(fid);
[windowParams, screens] = zelganRigWindows(zelganLoadRig(file));
assert(isequal({screens.projection}, {'funnel', 'planar'}) && isequal({screens.constants}, {[2.5 0.75], 1}), ...
       'hand-written roles read as %s', jsonencode(screens));
assertSameBits(windowParams, [0 64; 0 0; 64 64; 48 48; 0 0; 1 1; 0 0; 50 50], 'the farthest in row 8');

% the older form, one screen for all: its file reads as before, and its
% windows get their roles by position
older = {
  'planar', 1, {'planar'},          {1.25}
  'planar', 2, {'planar', 'planar'}, {1.25, 1.25}
  'ring',   1, {'ring'},            {[0.5 0.25]}
  'ring',   2, {'planar', 'ring'},  {1.25, [0.5 0.25]}
  'funnel', 3, {'planar', 'funnel', 'funnel'}, {1.25, [0.5 0.25], [0.5 0.25]}
};
for k = 1:size(older, 1)
  [screen, W] = older{k, 1:2};
  constants = [0.5 0.25];
  if strcmp(screen, 'planar')
    constants = [];
  end
  rig = struct('screen', screen, 'constants', constants, 'focal', 1.25, ...
               'windowParams', [64 * (0:W - 1); zeros(1, W); 64 * ones(1, W); 48 * ones(1, W); zeros(1, W)], ...
               'world', struct('unit', 'm', 'farthest', 1000), 'bodyRadius', 0.2, 'notes', '');
  zelganSaveRig(file, rig);
  assert(isempty(strfind(fileread(file), 'windows"')), 'the older form written as before');
  back = zelganLoadRig(file);
  assert(isequal(back, rig), '%s, %d windows: came back as %s', screen, W, jsonencode(back));
  [windowParams, screens] = zelganRigWindows(back);
  assertSameBits(windowParams, rig.windowParams, 'the older form''s windowParams');
  assert(isequal({screens.projection}, older{k, 3}) && isequal({screens.constants}, older{k, 4}) ...
         && isequal([screens.window], 1:W), '%s, %d windows: screens %s', screen, W, jsonencode(screens));
end

% each wrong field named, in a file edited by hand and in a struct
rig = struct('windows', [ring, flat], 'world', world, 'bodyRadius', 1, 'notes', '');
zelganSaveRig(file, rig);
good = fileread(file);
edits = {
  '"role": "ring"',    '"role": "dome"',                   'value', 'windows\(1\).role must be "flat", "ring" or "funnel"'
  '"role": "flat"',    '"role": "ring"',                   'field', 'windows\(2\) is a ring: it takes constants'
  '"focal"',           '"constants": [1, 2], "focal"',     'field', 'windows\(2\) is flat: it takes a focal'
  '2485], "place"',   '2485, 3], "place"',                'shape', 'windows\(1\).constants must be 2 finite numbers \[slope horizon\]'
  '"place"',           '"colour": 1, "place"',             'field', 'windows\(1\) has an unknown field "colour"'
  '[640, 0, 320',      '[640, 0, 0',                       'value', 'windows\(2\).place: width and height'
  '[0, 0, 640, 480, 0, 1, 0, 666.6666666666666]', '[0, 0, 640, 480, 0]', 'shape', 'windows\(2\).place has 8 values and windows\(1\).place 5'
  '[0, 0, 640, 480, 0, 1, 0, 666.6666666666666]', '[0, 0, 640]',         'shape', 'windows\(1\).place must be its column'
  '1, 0, 666.6666666666666]}', '1, 0, 500]}',              'value', 'windows\(1\).place: row 8'
  '"world"',           '"screen": "ring", "world"',        'field', 'rig.screen belongs to the older form'
  '"windows"',         '"screens"',                        'field', 'unknown field "screens"'
};
for k = 1:size(edits, 1)
  fid = fopen(file, 'w'); fputs(fid, strrep(good, edits{k, 1:2})); fclose(fid);
  assert(~strcmp(fileread(file), good), 'edit %d changed nothing', k);
  assertRaises(@() zelganLoadRig(file), ['zelganLoadRig:' edits{k, 3}], edits{k, 4});
end
structs = {
  setfield(rig, 'windows', {}),                         'shape', 'windows must be a list of 1 to 8'
  setfield(rig, 'windows', repmat(flat, 1, 9)),         'shape', 'windows must be a list of 1 to 8'
  setfield(rig, 'windows', {ring, 'flat'}),             'class', 'windows\(2\) must be a struct'
  setfield(rig, 'windows', [ring, setfield(flat, 'focal', -1)]), 'value', 'windows\(2\).focal must be a positive'
  rmfield(rig, 'windows'),                              'field', 'rig.windows \(each window''s role\) is missing'
};
for k = 1:size(structs, 1)
  assertRaises(@() zelganRigWindows(structs{k, 1}), ['zelganRigWindows:' structs{k, 2}], structs{k, 3});
end
