% CMake (cmake/moduleSources.cmake, cmake/callForm.cmake) and zelganBuild.m
% make each module of the same sources and the same usage header, from the
% project's folders and from a small made-up project with a shared source,
% a source shared across folders, a module's own source, a module of
% commands and another module's header; and both refuse a source that
% belongs to no module, naming it, and commands out of order.
1;

function text = runCMake(arguments)
  [status, text] = system(sprintf('"%s" %s 2>&1', getenv('ZELGAN_CMAKE'), arguments));
  if status ~= 0
    error('test:cmake', 'cmake %s failed: %s', arguments, text);
  end
  text = strtrim(text);
end

function plan = planOf(root)
  % each module's sources (relative to root) and usage header, as zelganBuild.m plans them
  addpath(root);
  cleanup = onCleanup(@() rmpath(root));
  calls = zelganBuild(fullfile(root, 'out'), struct('host', 'Octave', 'system', 'linux', ...
                                                    'architecture', '', 'mingw', false));
  plan = struct('name', {calls.name}, 'sources', '', 'header', strtrim({calls.usageHeader}));
  for k = 1:numel(calls)
    args = calls(k).args;
    sources = args(~cellfun(@isempty, regexp(args, '\.cpp$', 'once')));
    sources = strrep(sources, [root '/'], '');
    plan(k).sources = strjoin(sources(cellfun(@isempty, regexp(sources, '^(/|host/)', 'once'))), ' ');
  end
end

function compareWithCMake(root)
  plan = planOf(root);
  listed = strsplit(runCMake(sprintf('-DROOT="%s" -P "%s"', root, ...
                                     fullfile(root, 'cmake', 'moduleSources.cmake'))), char(10));
  made = arrayfun(@(p) [p.name ' ' p.sources], plan, 'UniformOutput', false);
  if ~isequal(made(:), listed(:))
    error('test:sources', 'zelganBuild.m makes\n  %s\nwhere CMake makes\n  %s', strjoin(made, '\n  '), ...
          strjoin(listed, '\n  '));
  end
  for k = 1:numel(plan)
    help = fullfile(root, fileparts(strtok(plan(k).sources)), [plan(k).name '.m']);
    header = runCMake(sprintf('-DHELP_FILE="%s" -P "%s"', help, fullfile(root, 'cmake', 'callForm.cmake')));
    if ~strcmp(header, plan(k).header)
      error('test:usage', '%s: zelganBuild.m makes the usage header\n%s\nCMake\n%s', plan(k).name, ...
            plan(k).header, header);
    end
  end
end

function writeText(file, text)
  folder = fileparts(file);
  if ~exist(folder, 'dir')
    mkdir(folder);
  end
  f = fopen(file, 'w');
  if f < 0 || fwrite(f, text) ~= numel(text) || fclose(f) ~= 0
    error('test:write', 'cannot write %s', file);
  end
end

root = getenv('ZELGAN_ROOT');  % and ZELGAN_CMAKE, set by tests/build/CMakeLists.txt
compareWithCMake(root);

% the made-up project: its zelganBuild.m and rules are the project's
fake = fullfile(getenv('ZELGAN_TEST_WORK'), 'project');
mkdir(fullfile(fake, 'cmake'));
copyfile(fullfile(root, 'zelganBuild.m'), fullfile(fake, 'zelganBuild.m'));
copyfile(fullfile(root, 'cmake', 'moduleSources.cmake'), fullfile(fake, 'cmake', 'moduleSources.cmake'));
copyfile(fullfile(root, 'cmake', 'callForm.cmake'), fullfile(fake, 'cmake', 'callForm.cmake'));
files = {
  'view/pick.cpp',        sprintf('#include "rules.h"\n#include "../util/count.h"\n')
  'view/pick.m',          sprintf('%%PICK Picks.\n%%\n%%   y = pick(a)\n%%   [y, z] = pick(a, b,\n%%                 c)   with c\n%%\n%%   Errors: pick:none.\n')
  'view/pick_fast.cpp',   ''
  'view/rules.h',         sprintf('  #  include "spread.h"\n')
  'view/rules.cpp',       ''
  'view/spread.h',        ''
  'view/spread.cpp',      ''
  'view/switch.cpp',      sprintf('#include "pick.h"\n#include "<rules.h>"\n')
  'view/switch.m',        sprintf('%%SWITCH Commands.\n%%\n%%   switch(0, a)        open\n%%   y = switch(1)       read\n%%\n')
  'view/pick.h',          ''
  'util/count.cpp',       sprintf('#include "count.h"\n')
  'util/count.m',         sprintf('%%COUNT Counts.\n%%\n%%   n = count()\n%%\n')
  'util/count.h',         ''
};
for k = 1:size(files, 1)
  writeText(fullfile(fake, files{k, 1}), files{k, 2});
end
plan = planOf(fake);
wanted = {'pick',   'view/pick.cpp view/pick_fast.cpp view/rules.cpp view/spread.cpp', ...
                    'kUsage = "y = pick(a [, b, c])";'
          'switch', 'view/switch.cpp', sprintf('{\n    "switch(0, a)",\n    "y = switch(1)",\n};')
          'count',  'util/count.cpp', 'kUsage = "n = count()";'};
for k = 1:size(wanted, 1)
  p = plan(strcmp({plan.name}, wanted{k, 1}));
  if ~strcmp(p.sources, wanted{k, 2}) || isempty(strfind(p.header, wanted{k, 3}))
    error('test:rule', '%s: sources "%s" and usage header\n%s\nexpected "%s" and\n%s', wanted{k, 1}, ...
          p.sources, p.header, wanted{k, 2}, wanted{k, 3});
  end
end
compareWithCMake(fake);

% commands whose forms the help lists out of order
help = fullfile(fake, 'view', 'switch.m');
writeText(help, sprintf('%%SWITCH Commands.\n%%\n%%   y = switch(1)\n%%   switch(0, a)\n%%\n'));
assertRaises(@() planOf(fake), 'zelganBuild:help', 'call form 0 is not command 0');
[status, text] = system(sprintf('"%s" -DHELP_FILE="%s" -P "%s" 2>&1', getenv('ZELGAN_CMAKE'), help, ...
                                fullfile(fake, 'cmake', 'callForm.cmake')));
if status == 0 || isempty(strfind(text, 'call form 0 is not command 0'))
  error('test:commands', 'CMake takes commands out of order (status %d): %s', status, text);
end
writeText(help, files{strcmp(files(:, 1), 'view/switch.m'), 2});

% a source no module includes the header of, or with no header at all
for stray = {'view/spare.cpp', 'util/spare.cpp'}
  writeText(fullfile(fake, stray{1}), '');
  if strncmp(stray{1}, 'view', 4)
    writeText(fullfile(fake, 'view/spare.h'), '');
  end
  assertRaises(@() planOf(fake), 'zelganBuild:source', ['^' stray{1} ' belongs to no module']);
  [status, text] = system(sprintf('"%s" -DROOT="%s" -P "%s" 2>&1', getenv('ZELGAN_CMAKE'), fake, ...
                                  fullfile(fake, 'cmake', 'moduleSources.cmake')));
  if status == 0 || isempty(strfind(text, [stray{1} ' belongs to no module']))
    error('test:stray', 'CMake takes %s (status %d): %s', stray{1}, status, text);
  end
  delete(fullfile(fake, stray{1}));
end
