% The toolbox's rig helpers: the focal of a field of view, the fits of a
% curved screen's constants from measurements, and the rig file.
assertSameBits(zelganFocal(90), 1, 'focal of 90 degrees');
assertSameBits(zelganFocal(30, 15), 1, 'a window as high as twice its distance');
focal = zelganFocal(60);
if abs(mapPlanar([0; 1; tand(30)], focal)(2) - 1) > 1e-15
  error('test:focal', 'the top of a 60 degree view does not land on the top edge');
end
assertRaises(@() zelganFocal(180), 'zelganFocal:value', '180');
assertRaises(@() zelganFocal(-3, 50), 'zelganFocal:value', 'positive');
assertRaises(@() zelganFocal(), 'zelganFocal:arguments', 'syntax');

% exact synthetic measurements give the constants back, noisy ones within the noise
rand('seed', 3); randn('seed', 3);
for trial = 1:5
  ring = [0.2 + rand() * 0.6, 0.3 + rand() * 0.4];
  elevation = (rand(1, 12) - 0.5) * 2;
  [fitted, residuals] = zelganFitRing(elevation, elevation * ring(1) + ring(2));
  if any(abs(fitted - ring) > 1e-12) || any(abs(residuals) > 1e-12) || ~isequal(size(residuals), [12 1])
    error('test:ring', 'exact data: fitted %s, expected %s', mat2str(fitted, 17), mat2str(ring, 17));
  end
  noise = 1e-3 * randn(1, 200);
  elevation = (rand(1, 200) - 0.5) * 2;
  [fitted, residuals] = zelganFitRing(elevation, elevation * ring(1) + ring(2) + noise);
  % the standard error of either constant is under noise / sqrt(200) * 3
  if any(abs(fitted - ring) > 5e-4) || abs(std(residuals) - std(noise)) > 2e-4
    error('test:ring', 'noisy data: fitted %s, expected %s', mat2str(fitted), mat2str(ring));
  end

  funnel = [1.5 + rand(), 0.5 + rand()];
  r = 0.5 + rand(1, 12) * 5;
  z = r .* (rand(1, 12) - 0.8);                % elevations from about -39 to 11 degrees
  radius = r ./ (r * funnel(1) - z * funnel(2));
  [fitted, residuals] = zelganFitFunnel(r, z, radius);
  if any(abs(fitted - funnel) > 1e-12) || any(abs(residuals) > 1e-12)
    error('test:funnel', 'exact data: fitted %s, expected %s', mat2str(fitted, 17), mat2str(funnel, 17));
  end
  screen = mapFunnelScreen([zeros(1, 12); r; z], fitted);
  if any(abs(screen(2, :) - radius) > 1e-12)
    error('test:funnel', 'mapFunnelScreen with the fit misses the measured radii');
  end
  r = 0.5 + rand(1, 200) * 5;
  z = r .* (rand(1, 200) - 0.8);
  noise = 1e-3 * randn(1, 200);
  [fitted, residuals] = zelganFitFunnel(r, z, r ./ (r * funnel(1) - z * funnel(2)) + noise);
  if any(abs(fitted - funnel) > 2e-2) || abs(std(residuals) - std(noise)) > 2e-4
    error('test:funnel', 'noisy data: fitted %s, expected %s', mat2str(fitted), mat2str(funnel));
  end
end
degenerate = {
  @() zelganFitRing([0.3 0.3 0.3], [0.5 0.6 0.7]),  'zelganFitRing:value',   'different elevations'
  @() zelganFitRing(0.3, 0.5),                      'zelganFitRing:shape',   'at least 2'
  @() zelganFitRing([0 1 2], [0.5 0.6]),            'zelganFitRing:shape',   'radius'
  @() zelganFitRing([0 NaN], [0.5 0.6]),            'zelganFitRing:value',   'elevation must be finite'
  @() zelganFitRing({0, 1}, [0.5 0.6]),             'zelganFitRing:class',   'elevation'
  @() zelganFitFunnel([1 2 3], [1 2 3], [0.4 0.4 0.4]), 'zelganFitFunnel:value', 'different elevations'
  @() zelganFitFunnel([1 0], [1 2], [0.4 0.5]),     'zelganFitFunnel:value', 'positive'
  @() zelganFitFunnel([1 2], [1 2]),                'zelganFitFunnel:arguments', 'syntax'
};
for k = 1:rows(degenerate)
  assertRaises(degenerate{k, :});
end

% a rig file round-trips to the last bit (Octave's own JSON reader reads
% both constants one unit in the last place off), and every field is checked
file = fullfile(getenv('ZELGAN_TEST_WORK'), 'rig.json');
rig = struct('screen', 'ring', 'constants', [0.18732169270515442, 1.5231300592422485], ...
             'focal', 1 / tand(31), ...
             'windowParams', [0 640; 0 0; 640 640; 480 480; 0 4; 1 1; 0 60; 2000 / 3 2000 / 3], ...
             'world', struct('unit', 'cm', 'farthest', 2000 / 3), 'bodyRadius', exp(-2), ...
             'notes', 'room 2: "left" screen');
zelganSaveRig(file, rig);
back = zelganLoadRig(file);
if ~isequal(back, rig)
  error('test:rig', 'the rig came back as %s', jsonencode(back));
end
rig.windowParams = [10; 20; 300; 200; 0];
rig.screen = 'funnel';
rig = rmfield(rig, 'notes');
zelganSaveRig(file, rig);
back = zelganLoadRig(file);
rig.notes = '';
if ~isequal(back, rig)
  error('test:rig', 'one window, no notes: came back as %s', jsonencode(back));
end
assertSameBits(zelganRigWindows(back), [10; 20; 300; 200; 0; 1; 0; 2000 / 3], 'windows with the farthest');

% each wrong field is named, on saving and on loading a file edited by hand
good = jsonencode(rig);
edits = {
  'screen', '"dome"',                       'value', 'screen must be'
  'constants', '[1, 2, 3]',                 'shape', 'constants must be 2 finite numbers \[radial height\]'
  'focal', '-1',                            'value', 'focal must be'
  'windowParams', '[[0], [0], [0], [480], [0]]', 'value', 'window 1: width and height'
  'windowParams', '[[0], [0], [640], [480]]',    'shape', 'windowParams must be 5 to 9 rows'
  'windowParams', '[[0], [0], [640], [480], [0], [1], [0], [999]]', 'value', 'row 8'
  'bodyRadius', '"wide"',                   'class', 'bodyRadius must be'
  'world', '{"unit": "m"}',                 'field', 'world.farthest is missing'
  'notes', '["a", "b"]',                    'class', 'notes must be'
};
for k = 1:rows(edits)
  text = regexprep(good, ['"' edits{k, 1} '":("[^"]*"|\[[^\]]*\]\]?|\{[^}]*\}|[^,}]*)'], ...
                   ['"' edits{k, 1} '":' edits{k, 2}], 'once');
  fid = fopen(file, 'w'); fputs(fid, text); fclose(fid);
  assertRaises(@() zelganLoadRig(file), ['zelganLoadRig:' edits{k, 3}], edits{k, 4});
end
fid = fopen(file, 'w'); fputs(fid, strrep(good, '"bodyRadius"', '"bodyradius"')); fclose(fid);
assertRaises(@() zelganLoadRig(file), 'zelganLoadRig:field', 'rig has an unknown field "bodyradius"');
fid = fopen(file, 'w'); fputs(fid, strrep(good, ',"focal":', ',"_":')); fclose(fid);
assertRaises(@() zelganLoadRig(file), 'zelganLoadRig:field', 'unknown field');
fid = fopen(file, 'w'); fputs(fid, good(1:end - 5)); fclose(fid);
assertRaises(@() zelganLoadRig(file), 'zelganLoadRig:file', 'not JSON');
assertRaises(@() zelganLoadRig([file '.missing']), 'zelganLoadRig:file', 'cannot read');
rig.world = rmfield(rig.world, 'farthest');
assertRaises(@() zelganSaveRig(file, rig), 'zelganSaveRig:field', 'world.farthest is missing');

% files from people: a byte order mark is read; a file nested far deeper
% than any rig (which Octave's JSON reader would crash on) or far larger
% is refused before it is decoded
rig.world.farthest = 2000 / 3;
zelganSaveRig(file, rig);
saved = fileread(file);
fid = fopen(file, 'w'); fwrite(fid, [char([239 187 191]), saved]); fclose(fid);
if ~isequal(zelganLoadRig(file), rig)
  error('test:rig', 'a rig file with a byte order mark is not read');
end
% brackets inside strings, escaped quotes among them, are not nesting
fid = fopen(file, 'w');
fwrite(fid, strrep(saved, '"notes": ""', ['"notes": "a \" ' repmat('[', 1, 50) ' \\"']));
fclose(fid);
rig.notes = ['a " ' repmat('[', 1, 50) ' \'];
if ~isequal(zelganLoadRig(file), rig)
  error('test:rig', 'brackets in the notes are taken for nesting');
end
deep = 1e4;
refused = {
  ['{"notes": ' repmat('[', 1, deep) repmat(']', 1, deep) '}'], 'zelganLoadRig:file', 'nests 10001 levels deep'
  ['{"notes": "' repmat('a', 1, 2e6) '"}'],                      'zelganLoadRig:file', 'larger than'
};
for k = 1:rows(refused)
  fid = fopen(file, 'w'); fwrite(fid, refused{k, 1}); fclose(fid);
  assertRaises(@() zelganLoadRig(file), refused{k, 2:3});
end
