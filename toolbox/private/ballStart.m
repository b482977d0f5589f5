function ball = ballStart(pointers, task)
% ball = ballStart(pointers, task): the pointing devices a task steering by
% the ball reads (zelganPointers, opened here: one sensor, or two whose
% second reads sideways), with where each one's motion has summed to; []
% when the task steers otherwise.
  ball = [];
  if ~strcmp(task.steer, 'ball')
    return;
  end
  zelganPointers(1, pointers);
  sensors = 1 + (isnumeric(pointers) && numel(pointers) == 2);
  ball = struct('at', zeros(sensors, 2), 'previous', [], 'gains', task.ballGains);
end
