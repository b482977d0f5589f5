function [table, names] = readCsvTable(file)
% [table, names] = readCsvTable(file): a CSV file of numbers with a header
% line, as a double table (NaN where written so) and its column names.
% sscanf reads each number to the nearest double, as the toolbox does
% (textscan can be a bit off), so values logged to the last bit compare so.
  text = fileread(file);
  [header, rest] = strtok(text, sprintf('\n'));
  names = strsplit(header, ',');
  values = sscanf(strrep(rest, ',', ' '), '%f');
  if mod(numel(values), numel(names)) ~= 0
    error('test:csv', '%s: %d numbers do not fill rows of %d', file, numel(values), numel(names));
  end
  table = reshape(values, numel(names), [])';
end
