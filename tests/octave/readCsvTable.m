function [table, names] = readCsvTable(file)
% [table, names] = readCsvTable(file): a CSV file of numbers with a header
% line, as a double table (NaN where written so) and its column names.
  text = fileread(file);
  names = strsplit(strtok(text, sprintf('\n')), ',');
  cells = textscan(text, repmat('%f', 1, numel(names)), 'Delimiter', ',', 'HeaderLines', 1, ...
                   'CollectOutput', true);
  table = cells{1};
end
