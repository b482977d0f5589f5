function board = boardSettings(who, board, task)
% board = boardSettings(who, board): the I/O board's settings for the runner
% (zelganRunSession's 'board' option, a rig file's board field) with every
% field checked and the defaults filled in, or who's error naming the
% field (checkFields, checkValue); [] for no board.  board =
% boardSettings(who, board, task) also checks that the board has what the
% task asks of it (who:value).
  fields = {'port', 'rate', 'encoder', 'lick', 'lickLevel', 'valve', 'sync', 'syncEvery', 'syncPulse', 'latency'};
  defaults = {'', 1e6, [], 1, 0, 4, 5, 1, 1e-3, 0};
  if ischar(board) && ~isempty(board)
    board = struct('port', board);
  end
  if isempty(board)
    board = [];
  else
    checkValue(who, 'board', board, 'struct', 1, [], ['a port name or one struct with the fields ' strjoin(fields, ', ')]);
    checkFields(who, board, 'board', fields, {});
    given = board;
    board = cell2struct(defaults, fields, 2);
    for name = fieldnames(given)'
      board.(name{1}) = given.(name{1});
    end
    checkSettings(who, board);
  end
  if nargin > 2
    checkTask([who ':value'], board, task);
  end
end

function checkSettings(who, board)
  % the module refuses a port name of another kind itself, but only once
  % the session's folder and windows are made
  checkValue(who, 'board.port', board.port, 'text', [], @(v) numel(v) <= 255, ...
             'a port name such as ''/dev/ttyACM0'' or ''COM3'', or '''' for the board open already');
  checks = {
    'rate', @(v) v >= 1 && v == round(v), 'a whole number of baud, the firmware''s 1000000'
    'lick', @(v) any(v == [1 2 3]), 'the lick sensor''s input line: 1, 2 or 3 (D4, D5, D6)'
    'lickLevel', @(v) v == 0 || v == 1, 'the lick line''s level while licking: 0 or 1'
    'valve', @(v) v == 4 || v == 5, 'the valve''s output line: 4 or 5 (D9, D10)'
    'sync', @(v) (v == 4 || v == 5) && v ~= board.valve, 'the sync output line: 4 or 5, not the valve''s'
    'syncEvery', @(v) v >= 0 && v == round(v), 'a whole number: a sync pulse every n-th frame, 0 for none'
    'syncPulse', @(v) v >= 20e-6 && v <= 1, 'seconds from 20e-6 to 1'
    'latency', @(v) any(v == [0 1 2]), 'the input line whose edges flip the patch: 1 or 2, or 0 for none'
  };
  for k = 1:size(checks, 1)
    checkValue(who, ['board.' checks{k, 1}], board.(checks{k, 1}), 'number', 1, @(v) isfinite(v) && checks{k, 2}(v), ...
               checks{k, 3});
  end
  if ~isempty(board.encoder)
    checkValue(who, 'board.encoder', board.encoder, 'number', 1, @(v) isfinite(v) && v ~= 0, ...
               'the distance per count, a finite number other than 0, or [] for none');
  end
end

function checkTask(id, board, task)
  if isempty(board)
    needs = {'steer', strcmp(task.steer, 'encoder'); 'licks', any([task.states.licks])};
    if any([needs{:, 2}])
      error(id, 'the task''s %s needs a board: give zelganRunSession the option ''board''', ...
            needs{find([needs{:, 2}], 1), 1});
    end
    return;
  end
  if strcmp(task.steer, 'encoder') && isempty(board.encoder)
    error(id, 'the task steers by the encoder: board.encoder must give the distance per count');
  end
  if board.latency ~= 0 && isempty(task.photodiode)
    error(id, 'board.latency flips the photodiode patch: the task must have one (task.photodiode)');
  end
end
