function ball = ballStart(pointers, task)
% ball = ballStart(pointers, task): the pointing devices a task steering by
% the ball reads (zelganPointers, opened here), with where their motion has
% summed to; [] when the task steers otherwise.
  ball = [];
  if ~strcmp(task.steer, 'ball')
    return;
  end
  zelganPointers(1, pointers);
  ball = struct('at', [0 0], 'previous', [], 'gains', task.ballGains);
end
