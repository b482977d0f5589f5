function task = checkBoardTask(task)
% task = checkBoardTask(task): zelganTask's checks of what a task asks of
% the I/O board: steer, valve and each state's licks; zelganTask:field
% names the field.
  if ~ischar(task.steer) || ~any(strcmp(task.steer, {'keys', 'encoder', 'ball'}))
    error('zelganTask:field', 'steer must be ''keys'', ''encoder'' or ''ball''');
  end
  % the board times pulses from 20 us; a reward longer than a minute is a slip
  if ~(isnumeric(task.valve) && isreal(task.valve) && isscalar(task.valve) && task.valve >= 20e-6 && task.valve <= 60)
    error('zelganTask:field', 'valve must be the seconds the valve opens for a reward, 20e-6 to 60');
  end
  for k = 1:numel(task.states)
    licks = task.states(k).licks;
    if ~((islogical(licks) || isnumeric(licks)) && isscalar(licks) && (licks == 0 || licks == 1))
      error('zelganTask:field', 'states(%d).licks must be true or false', k);
    end
    task.states(k).licks = logical(licks);
  end
end
