function [sequence, seed] = conditionSequence(task, trials, seed)
% [sequence, seed] = conditionSequence(task, trials, seed): the condition
% rows of a session's trials in the task's order, and the seed used (taken
% from the clock when seed is []).  A repeated trial does not move on in
% it, so it holds a row for every trial.
  count = 1;
  if ~isempty(task.conditionNames)
    count = numel(task.conditions.(task.conditionNames{1}));
  end
  if isempty(seed)
    seed = mod(floor(now() * 86400 * 1000), 2 ^ 32);
  end
  switch task.order
    case 'sequential'
      sequence = mod(0:trials - 1, count) + 1;
    case 'blocked'
      sequence = mod(floor((0:trials - 1) / task.blockSize), count) + 1;
    case 'random'
      previous = rng();
      rng(seed, 'twister');
      blocks = ceil(trials / count);
      [~, shuffled] = sort(rand(count, blocks), 1);   % each block a column, one condition too
      rng(previous);
      sequence = shuffled(1:trials);
  end
end
