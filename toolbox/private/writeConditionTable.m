function writeConditionTable(file, task)
% writeConditionTable(file, task): the task's conditions as a CSV table, a
% row per condition: condition (the row's number, as trials.csv's
% condition column gives it), then the values, written as trials.csv
% writes them; checked on disk, or zelganRunSession:write.
  count = 1;
  if ~isempty(task.conditionNames)
    count = numel(task.conditions.(task.conditionNames{1}));
  end
  values = (1:count)';
  for name = task.conditionNames
    values = [values, task.conditions.(name{1})]; %#ok<AGROW>
  end
  rows = cell(1, count);
  for row = 1:count
    rows{row} = csvRow(values(row, :));
  end
  appendChecked(file, [strjoin([{'condition'}, task.conditionNames], ','), sprintf('\n'), rows{:}], 0);
end
