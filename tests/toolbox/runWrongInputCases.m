function runWrongInputCases(first, resultFile)
% runWrongInputCases(first, resultFile): makes the calls of wrongInputCases
% from the first-th on and appends to resultFile, closed after every line so
% that a call that hangs or crashes leaves the lines before it:
%   cases N           the number of calls (when first is 1)
%   start k what      before call k, and the call in words
%   pass k            call k worked, or raised an error it may raise
%   fail k message    call k raised what it must not, or worked where it
%                     must raise an error
% Run in a process of its own: test_wrongInputs.m watches it.

  % no call may start a program, an X server least of all (zelganStartXvfb):
  % the path holds only the file tools the toolbox's checked writes use
  tools = fullfile(pwd, 'tools');
  if ~exist(tools, 'dir')
    mkdir(tools);
  end
  for tool = {'mv', 'df'}
    system(sprintf('ln -sf "$(command -v %s)" ''%s''', tool{1}, fullfile(tools, tool{1})));
  end
  setenv('PATH', tools);
  cases = wrongInputCases();
  if first == 1
    append(resultFile, sprintf('cases %d', numel(cases)));
  end
  helps = struct();
  for k = first:numel(cases)
    c = cases(k);
    owner = strtok(c.name, '.');
    if ~isfield(helps, owner)
      helps.(owner) = errorsSection(owner);
    end
    append(resultFile, sprintf('start %d %s', k, c.what));
    opened = fopen('all');
    problem = judge(c, owner, helps.(owner));
    % files the call opened and left open (a log it started)
    for fid = setdiff(fopen('all'), opened)
      fclose(fid);
    end
    if isempty(problem)
      append(resultFile, sprintf('pass %d', k));
    else
      append(resultFile, sprintf('fail %d %s: %s', k, c.what, problem));
    end
  end
end

function problem = judge(c, owner, errors)
  % '' when the call worked or raised an identifier of the function's own
  % that its help names, or one of the others it passes on.  A name
  % owner.field calls the function handle in that field of owner's result.
  problem = '';
  args = inputs(c);
  target = c.name;
  if ~strcmp(owner, c.name)
    made = feval(owner);
    target = made.(c.name(numel(owner) + 2:end));
  end
  outputs = cell(1, max(nargout(target), 0));
  try
    % every output asked for, so that every branch runs; evalc keeps
    % anything printed out of the way
    if isempty(outputs)
      evalc('feval(target, args{:});');
    else
      evalc('[outputs{:}] = feval(target, args{:});');
    end
  catch err
    id = err.identifier;
    own = strncmp(id, [owner ':'], numel(owner) + 1) && numel(id) > numel(owner) + 1;
    passed = any(cellfun(@(prefix) strncmp(id, prefix, numel(prefix)), c.others));
    if own && isempty(strfind(errors, id))
      problem = sprintf('raised %s, which its help''s Errors section does not name (%s)', id, err.message);
    elseif ~own && ~passed
      problem = sprintf('raised "%s": %s', id, err.message);
    end
    return;
  end
  if c.refuse
    problem = 'worked: it must raise an error';
  end
end

function args = inputs(c)
  args = c.args;
  if isa(args, 'function_handle')
    args = args();
  end
  args = args(1:min(end, c.count));
  if c.input == 0
    return;
  end
  if isempty(c.field)
    args{c.input} = c.value;
  elseif iscell(c.value)
    args{c.input}(1).(c.field) = c.value{1};
  else
    args{c.input} = rmfield(args{c.input}, c.field);
  end
end

function section = errorsSection(name)
  % from "Errors" starting a line (not a field such as repeatErrors) to
  % the end of its paragraph
  section = regexp(help(name), '(^|\n)\s*Errors\W.*?(\n\s*\n|$)', 'match', 'once');
end

function append(file, line)
  fid = fopen(file, 'a');
  if fid < 0
    error('test:results', 'cannot write %s', file);
  end
  fprintf(fid, '%s\n', strrep(line, sprintf('\n'), ' '));
  if fclose(fid) ~= 0
    error('test:results', 'cannot close %s', file);
  end
end
