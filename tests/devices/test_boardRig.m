% A rig file's board: saved and loaded to the last bit with its defaults
% filled in, given as a port alone, left out as in older files, and a
% wrong one refused by both, naming the field.
work = getenv('ZELGAN_TEST_WORK');
rig = struct('screen', 'planar', 'constants', [], 'focal', 1, 'windowParams', [0; 0; 64; 48; 0], ...
             'world', struct('unit', 'm', 'farthest', 100), 'bodyRadius', 0.25, 'notes', '');
file = fullfile(work, 'rig.json');
zelganSaveRig(file, rig);
assert(~isfield(zelganLoadRig(file), 'board'), 'a rig without a board gained one');

rig.board = struct('port', '/dev/ttyACM0', 'encoder', 0.2 * pi / 1024, 'lick', 2, 'syncPulse', 0.7e-3);
zelganSaveRig(file, rig);
board = zelganLoadRig(file).board;
assertSameBits(board.encoder, 0.2 * pi / 1024, 'encoder');
assertSameBits(board.syncPulse, 0.7e-3, 'syncPulse');
assert(strcmp(board.port, '/dev/ttyACM0') && board.lick == 2 && board.valve == 4 && board.sync == 5 && ...
       board.syncEvery == 1 && board.lickLevel == 0 && board.latency == 0 && board.rate == 1e6, ...
       'the board''s settings and defaults: %s', jsonencode(board));
zelganSaveRig(file, zelganLoadRig(file));
assert(isequal(zelganLoadRig(file).board, board), 'a loaded rig saved again');
rig.board = '/dev/ttyUSB1';
zelganSaveRig(file, rig);
assert(strcmp(zelganLoadRig(file).board.port, '/dev/ttyUSB1'), 'a board given by its port alone');

rig.board = struct('port', '/dev/ttyACM0', 'valve', 6);
assertRaises(@() zelganSaveRig(file, rig), 'zelganSaveRig:value', 'board.valve');
text = regexprep(fileread(file), '"valve": 4', '"valve": 6');
fid = fopen(file, 'w');
fprintf(fid, '%s', text);
fclose(fid);
assertRaises(@() zelganLoadRig(file), 'zelganLoadRig:value', 'board.valve');
rig.board = struct('port', '/dev/ttyACM0', 'pins', [1 2]);
assertRaises(@() zelganSaveRig(file, rig), 'zelganSaveRig:field', 'board has an unknown field "pins"');
rig.board = 7;
assertRaises(@() zelganSaveRig(file, rig), 'zelganSaveRig:class', 'board must be a port name or one struct');
