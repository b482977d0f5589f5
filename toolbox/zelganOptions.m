function [options, given] = zelganOptions(who, pairs, table)
%ZELGANOPTIONS A function's name, value options read and checked, the defaults filled in.
%
%   options = zelganOptions(who, pairs, table)
%   [options, given] = zelganOptions(who, pairs, table)
%
%   who        the calling function's name: the identifiers of the errors
%              below start with it, as if the caller raised them.
%   pairs      the options as given, name, value, ... (the caller's
%              varargin, or the part of it after its other inputs).
%   table      a row per option, {name, default, kind, count, isGood,
%              what}: a value given is checked in three steps, each with
%              its reason (see toolbox/README.md), "<name> must be <what>":
%                kind    'number' (real numbers or logical, not sparse;
%                        given back as double), 'text' (char), 'names' (a
%                        cell of char rows), 'struct', 'cell', 'handle' (a
%                        function handle) or 'any'
%                count   the numbers of values it may hold, a vector where
%                        more than one ([] any; text: a row), or a function
%                        of the value, true for a right size
%                isGood  a function of the value, true for a right one
%                        ([] for none; one that raises an error refuses it)
%   options    struct, a field per option: the value given, else the
%              default (which is not checked).
%   given      the names of the options given, in order.
%
%   A value that depends on another option, or on more than the value, is
%   checked by the caller after.  An option given twice takes the last.
%
%   Errors: zelganOptions:arguments (not 3 inputs, who not a name, the
%   pairs not a cell, the table not rows of six as above, its names
%   not distinct names); with who's name: <who>:arguments (the options not
%   in name, value pairs, an unknown option, named in the message with
%   those there are), <who>:class, <who>:shape and <who>:value (a value
%   not of its kind, not of its size, or not good, naming the option).
%
%   Example:
%     function draw(varargin)
%       options = zelganOptions('draw', varargin, {
%         'frames', 100, 'number', 1, @(v) v >= 1 && v == round(v), 'a whole number >= 1'
%         'output', 'frames', 'text', [], @(v) ~isempty(v), 'a folder name'});
%
%   See also zelganRunSession, zelganReplay.
  kinds = {'number', 'text', 'names', 'struct', 'cell', 'handle', 'any'};
  if nargin ~= 3 || ~ischar(who) || size(who, 1) ~= 1 || isempty(regexp(who, '^[A-Za-z]\w*$', 'once')) ...
     || ~iscell(pairs) || ~iscell(table) || ndims(table) ~= 2 || size(table, 2) ~= 6 ...
     || ~all(cellfun(@isvarname, table(:, 1))) || numel(unique(table(:, 1))) < size(table, 1) ...
     || ~all(cellfun(@(kind) ischar(kind) && any(strcmp(kind, kinds)), table(:, 3))) ...
     || ~all(cellfun(@(c) isnumeric(c) || isa(c, 'function_handle'), table(:, 4))) ...
     || ~all(cellfun(@(f) isempty(f) || isa(f, 'function_handle'), table(:, 5))) ...
     || ~all(cellfun(@(w) ischar(w) && size(w, 1) <= 1, table(:, 6)))
    error('zelganOptions:arguments', ['syntax: [options, given] = zelganOptions(who, pairs, table), ' ...
                                      'who a name, table a row {name, default, kind, count, isGood, what} per option']);
  end
  names = table(:, 1);
  given = pairs(1:2:end);
  if mod(numel(pairs), 2) ~= 0 || ~iscellstr(given)
    error([who ':arguments'], 'options come in name, value pairs');
  end
  options = cell2struct(table(:, 2), names, 1);
  for k = 1:2:numel(pairs)
    row = find(strcmp(names, pairs{k}));
    if isempty(row)
      error([who ':arguments'], 'unknown option %s; the options are %s', pairs{k}, strjoin(names', ', '));
    end
    options.(names{row}) = checkValue(who, names{row}, pairs{k + 1}, table{row, 3:6});
  end
end
