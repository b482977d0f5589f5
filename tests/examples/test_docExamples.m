% The code examples of the README and of docs/experiments.md run as they
% stand, in order, each block after the ones before it (the tMaze call is
% left to test_tMaze, which makes the same): the README's session ends its
% three trials, and the guide's session, repaint and loop run.
root = fileparts(fileparts(which('zelganStrokeFont')));
function blocks = codeBlocks(file)
  % the indented blocks of a Markdown file, their indent taken off; a block
  % of shell commands (a leading ./ or a $) is passed over
  lines = strsplit(fileread(file), "\n");
  blocks = {};
  current = {};
  for k = 1:numel(lines) + 1
    if k <= numel(lines) && (strncmp(lines{k}, '    ', 4) || (isempty(lines{k}) && ~isempty(current)))
      current{end + 1} = lines{k}; %#ok<AGROW>
    elseif ~isempty(current)
      text = strjoin(cellfun(@(l) l(min(5, end + 1):end), current, 'UniformOutput', false), "\n");
      if isempty(regexp(text, '^\s*(\./|\$)', 'once'))
        blocks{end + 1} = text; %#ok<AGROW>
      end
      current = {};
    end
  end
end

cd(getenv('ZELGAN_TEST_WORK'));
blocks = [codeBlocks(fullfile(root, 'README.md')), codeBlocks(fullfile(root, 'docs', 'experiments.md'))];
blocks = blocks(~cellfun(@(b) ~isempty(strfind(b, 'tMaze(')), blocks));
ran = 0;
for k = 1:numel(blocks)
  try
    eval(blocks{k});
  catch err
    error('test:doc', 'example %d failed: %s: %s\n%s', k, err.identifier, err.message, blocks{k});
  end
  ran = ran + 1;
  if k == 1
    assert(session.trials == 3 && strcmp(session.ended, 'done'), 'the README''s session ended its trials');
  end
end
assert(ran == 5, 'five examples ran, not %d', ran);
