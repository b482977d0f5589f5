function text = csvRow(values)
% text = csvRow(values)
% A row of numbers as CSV text with its line end, each number in the fewest
% digits, 15 to 17, that read back to it bit for bit: the trial and
% condition tables hold the values the task had, and most read as the
% short decimals they are (0.1, not 0.10000000000000001).
  parts = cell(1, numel(values));
  for k = 1:numel(values)
    value = values(k);
    for digits = 15:17
      parts{k} = sprintf('%.*g', digits, value);
      if isnan(value) || sscanf(parts{k}, '%f') == value
        break;
      end
    end
  end
  text = [strjoin(parts, ','), sprintf('\n')];
end
