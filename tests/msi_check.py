#!/usr/bin/python3
"""The installer package's dialogs, read from its tables with msitools: the rules of Windows
Installer's validation that concern them (ICE20's standard dialogs, ICE17's and ICE46's
references), and what each of the package's controls does.

Prints one line a check, "ok: ..." or "FAIL: ...", and exits 1 when any failed.
Usage: msi_check.py PACKAGE.msi
"""
import subprocess
import sys

# What each button and each subscription of the package's own dialogs does, as the person
# installing it meets them: (dialog, control, event, argument, what it means).
DOES = [
    ('ProgressDlg', 'Cancel', 'SpawnDialog', 'CancelDlg', '"Abbrechen" asks first'),
    ('CancelDlg', 'Yes', 'EndDialog', 'Exit', '"Ja" ends the installation'),
    ('CancelDlg', 'No', 'EndDialog', 'Return', '"Nein" goes on with it'),
    ('ExitDlg', 'Finish', 'EndDialog', 'Return', '"Fertig" after success ends the installer'),
    ('UserExitDlg', 'Finish', 'EndDialog', 'Exit', '"Fertig" after a cancel ends it'),
    ('FatalErrorDlg', 'Finish', 'EndDialog', 'Exit', '"Fertig" after a failure ends it'),
    ('FilesInUse', 'Retry', 'EndDialog', 'Retry', '"Wiederholen" looks again'),
    ('FilesInUse', 'Ignore', 'EndDialog', 'Ignore', '"Ignorieren" goes on'),
    ('FilesInUse', 'Exit', 'EndDialog', 'Exit', '"Abbrechen" ends the installation'),
]
# The controls that follow the installer's events: (dialog, control, event, attribute).
FOLLOWS = [
    ('ProgressDlg', 'ProgressBar', 'SetProgress', 'Progress', 'the progress bar moves'),
]
# What Esc and Enter press, and where the focus starts: (dialog, first, default, cancel).
KEYS = [
    ('ProgressDlg', 'Cancel', 'Cancel', 'Cancel'),
    ('CancelDlg', 'No', 'No', 'No'),
    ('ExitDlg', 'Finish', 'Finish', 'Finish'),
    ('UserExitDlg', 'Finish', 'Finish', 'Finish'),
    ('FatalErrorDlg', 'Finish', 'Finish', 'Finish'),
    ('ErrorDlg', 'ErrorText', 'O', 'C'),
    ('FilesInUse', 'Retry', 'Retry', 'Exit'),
]
ERROR_BUTTONS = {'A': 'ErrorAbort', 'C': 'ErrorCancel', 'I': 'ErrorIgnore', 'N': 'ErrorNo',
                 'O': 'ErrorOk', 'R': 'ErrorRetry', 'Y': 'ErrorYes'}
ERROR_DIALOG_STYLE = 0x10000


def table(package, name):
    """The table's rows as dictionaries by column name; None where the package has no such
    table."""
    result = subprocess.run(['msiinfo', 'export', package, name], capture_output=True)
    if result.returncode != 0:
        return None
    lines = result.stdout.decode('utf-8').replace('\r', '').split('\n')
    columns = lines[0].split('\t')
    return [dict(zip(columns, line.split('\t'))) for line in lines[3:] if line]


class Checks:
    def __init__(self):
        self.failed = 0

    def expect(self, ok, what):
        print(('ok: ' if ok else 'FAIL: ') + what)
        self.failed += not ok


def main(package):
    checks = Checks()
    tables = {name: table(package, name) for name in (
        'Dialog', 'Control', 'ControlEvent', 'EventMapping', 'ControlCondition', 'ListBox',
        'Property', 'InstallUISequence', 'AdminUISequence')}
    dialogs = {row['Dialog']: row for row in tables['Dialog']}
    controls = {(row['Dialog_'], row['Control']): row for row in tables['Control']}
    events = tables['ControlEvent']
    properties = {row['Property']: row['Value'] for row in tables['Property']}

    def does(dialog, control, event, argument):
        return any(row['Dialog_'] == dialog and row['Control_'] == control and
                   row['Event'] == event and row['Argument'] == argument and
                   row['Condition'] == '1' for row in events)

    # ICE20: the error dialog.
    name = properties.get('ErrorDialog')
    error = dialogs.get(name)
    checks.expect(error is not None, 'ICE20: ErrorDialog names a dialog of the package')
    if error:
        checks.expect(int(error['Attributes']) & ERROR_DIALOG_STYLE,
                      'ICE20: the error dialog has the error dialog style')
        checks.expect(controls.get((name, 'ErrorText'), {}).get('Type') == 'Text',
                      'ICE20: the error dialog has a Text control ErrorText')
        checks.expect(error['Control_First'] == 'ErrorText',
                      'ICE20: the error dialog starts at ErrorText (Control_First)')
        for button, answer in ERROR_BUTTONS.items():
            checks.expect(controls.get((name, button), {}).get('Type') == 'PushButton' and
                          does(name, button, 'EndDialog', answer),
                          'ICE20: the error dialog\'s button %s answers %s' % (button, answer))
        placed = {(row['Width'], row['Height'], row['Y']) for key, row in controls.items()
                  if key[0] == name and key[1] in ERROR_BUTTONS}
        checks.expect(len(placed) == 1, 'ICE20: the error dialog\'s buttons share width, '
                      'height and Y')
        icon = controls.get((name, 'ErrorIcon'))
        checks.expect(icon is None or icon['Type'] == 'Icon',
                      'ICE20: an ErrorIcon of the error dialog is an Icon')

    # ICE20: the files-in-use dialog, whose list the installer fills in a ListBox table.
    checks.expect('FilesInUse' in dialogs, 'ICE20: a FilesInUse dialog')
    checks.expect(tables['ListBox'] is not None, 'ICE20, ICE17: a ListBox table')
    checks.expect(any(key[0] == 'FilesInUse' and row['Type'] == 'ListBox' and
                      row['Property'] == 'FileInUseProcess' for key, row in controls.items()),
                  'ICE20: the FilesInUse dialog lists FileInUseProcess')
    for answer in ('Ignore', 'Exit', 'Retry'):
        checks.expect(any(key[0] == 'FilesInUse' and row['Type'] == 'PushButton' and
                          does('FilesInUse', key[1], 'EndDialog', answer)
                          for key, row in controls.items()),
                      'ICE20: a FilesInUse button answers %s' % answer)

    # ICE20: the last words, at a full and at an administrative installation.
    for sequence, what in (('-1', 'Exit'), ('-2', 'UserExit'), ('-3', 'FatalError')):
        for name in ('InstallUISequence', 'AdminUISequence'):
            shown = [row['Action'] for row in tables[name] or [] if row['Sequence'] == sequence]
            checks.expect(len(shown) == 1 and shown[0] in dialogs,
                          'ICE20: a %s dialog (%s) in the %s' % (what, sequence, name))

    # ICE17, ICE46: every control a dialog, an event, a subscription or a condition names is
    # there, in that dialog.
    for name, row in dialogs.items():
        for column in ('Control_First', 'Control_Default', 'Control_Cancel'):
            checks.expect(not row[column] or (name, row[column]) in controls,
                          'ICE17: %s\'s %s %s is one of its controls' % (name, column, row[column]))
        for column in ('Control_Default', 'Control_Cancel'):
            checks.expect(not row[column] or
                          controls.get((name, row[column]), {}).get('Type') == 'PushButton',
                          'ICE17: %s\'s %s is a button' % (name, column))
    for (name, control), row in controls.items():
        checks.expect(name in dialogs, 'ICE46: %s\'s dialog %s exists' % (control, name))
        checks.expect(not row['Control_Next'] or (name, row['Control_Next']) in controls,
                      'ICE17: %s.%s\'s next control is in its dialog' % (name, control))
        if row['Type'] == 'PushButton':
            checks.expect(any(e['Dialog_'] == name and e['Control_'] == control for e in events),
                          '%s.%s does something when pressed' % (name, control))
    for table_name in ('ControlEvent', 'EventMapping', 'ControlCondition'):
        for row in tables[table_name]:
            checks.expect((row['Dialog_'], row['Control_']) in controls,
                          'ICE46: %s names the control %s.%s' % (table_name, row['Dialog_'],
                                                                 row['Control_']))
    for row in events:
        if row['Event'] in ('SpawnDialog', 'NewDialog'):
            checks.expect(row['Argument'] in dialogs, '%s.%s opens the dialog %s' % (
                row['Dialog_'], row['Control_'], row['Argument']))

    # What the package's own controls do.
    for dialog, control, event, argument, meaning in DOES:
        checks.expect(does(dialog, control, event, argument),
                      '%s.%s: %s (%s %s)' % (dialog, control, meaning, event, argument))
    for dialog, control, event, attribute, meaning in FOLLOWS:
        checks.expect(any(row['Dialog_'] == dialog and row['Control_'] == control and
                          row['Event'] == event and row['Attribute'] == attribute
                          for row in tables['EventMapping']),
                      '%s.%s: %s (%s to %s)' % (dialog, control, meaning, event, attribute))
    for dialog, first, default, cancel in KEYS:
        row = dialogs.get(dialog, {})
        checks.expect([row.get('Control_First'), row.get('Control_Default'),
                       row.get('Control_Cancel')] == [first, default, cancel],
                      '%s: the focus starts at %s, Enter presses %s, Esc presses %s' % (
                          dialog, first, default, cancel))
    return 1 if checks.failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
