function ended = boardEnding(board, state, ended, events)
% ended = boardEnding(board, state, ended, events): a lick onset among the
% frame's events ends a state whose licks are set, after a region or a key
% and before the task's condition or the duration.
  if isempty(board) || ~state.licks || ~(isempty(ended.kind) || any(strcmp(ended.kind, {'until', 'time'})))
    return;
  end
  if any(events(:, 2) == 10 & events(:, 3) == board.lick & events(:, 4) == board.lickLevel)
    ended.kind = 'lick';
  end
end
