function checkFields(who, s, label, known, required)
% checkFields(who, s, label, known, required): who:field unless every field
% of the struct s is one of known and each of required is given.  s is one
% struct, named label ('task', 'walls(3).pattern'), or a list's struct
% array, named by element (label 'walls(%d)'): its elements share their
% field names, so an unknown one is named on the first, and an element
% leaves a required field out by leaving it empty.  Values are checked
% after, by checkValue; see toolbox/README.md for the reasons.
  list = any(label == '%');
  names = fieldnames(s);
  unknown = find(~ismember(names, known), 1);
  if ~isempty(unknown)
    error([who ':field'], '%s has an unknown field "%s"; its fields are: %s', element(label, list, 1), ...
          names{unknown}, strjoin(known, ', '));
  end
  for k = 1:numel(required)
    missing = ~isfield(s, required{k});
    where = 1;
    if ~missing && list
      where = find(cellfun('isempty', {s.(required{k})}), 1);
      missing = ~isempty(where);
    end
    if missing
      error([who ':field'], '%s.%s is missing', element(label, list, where), required{k});
    end
  end
end

function name = element(label, list, k)
  name = label;
  if list
    name = sprintf(label, k);
  end
end
