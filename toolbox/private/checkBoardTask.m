function task = checkBoardTask(task)
% task = checkBoardTask(task): zelganTask's checks of what a task asks of
% the I/O board: steer, valve and each state's licks, refused as
% checkValue says, naming the field.
  who = 'zelganTask';
  checkValue(who, 'steer', task.steer, 'text', [], @(v) any(strcmp(v, {'keys', 'encoder', 'ball'})), ...
             '''keys'', ''encoder'' or ''ball''');
  % the board times pulses from 20 us; a reward longer than a minute is a slip
  task.valve = checkValue(who, 'valve', task.valve, 'number', 1, @(v) v >= 20e-6 && v <= 60, ...
                          'the seconds the valve opens for a reward, 20e-6 to 60');
  for k = 1:numel(task.states)
    licks = checkValue(who, sprintf('states(%d).licks', k), task.states(k).licks, 'number', 1, ...
                       @(v) v == 0 || v == 1, 'true or false');
    task.states(k).licks = logical(licks);
  end
end
