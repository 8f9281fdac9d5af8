// A paper's settings: three groups of switches; every change hands the whole settings back.
import { Group, Switch } from './ExamSettingsEditor';
import styles from './ExamSettingsEditor.module.css';

export interface PaperSettings {
  navigation: { allowBackNavigation: boolean; showOneQuestionAtATime: boolean };
  randomization: {
    shuffleSubjects: boolean;
    shuffleSections: boolean;
    shuffleQuestions: boolean;
    shuffleOptions: boolean;
  };
  submission: { autoSubmitOnTimeUp: boolean };
}

const ROWS: ReadonlyArray<[keyof PaperSettings, string, ReadonlyArray<[string, string]>]> = [
  [
    'navigation',
    'Navigation',
    [
      ['allowBackNavigation', 'Allow back navigation'],
      ['showOneQuestionAtATime', 'Show one question at a time'],
    ],
  ],
  [
    'randomization',
    'Randomization',
    [
      ['shuffleSubjects', 'Shuffle subjects'],
      ['shuffleSections', 'Shuffle sections'],
      ['shuffleQuestions', 'Shuffle questions'],
      ['shuffleOptions', 'Shuffle answer options'],
    ],
  ],
  ['submission', 'Submission', [['autoSubmitOnTimeUp', 'Auto-submit when time is up']]],
];

export function PaperSettingsEditor({
  settings,
  onChange,
}: {
  settings: PaperSettings;
  onChange: (next: PaperSettings) => void;
}) {
  return (
    <div className={styles.editor} role="group" aria-labelledby="paper-settings-title">
      <h3 id="paper-settings-title" className={styles.title}>
        Type Settings
      </h3>
      {ROWS.map(([group, title, fields]) => (
        <Group key={group} title={title}>
          {fields.map(([field, label]) => (
            <Switch
              key={field}
              label={label}
              on={(settings[group] as Record<string, boolean>)[field] ?? true}
              onChange={(v) =>
                onChange({ ...settings, [group]: { ...settings[group], [field]: v } })
              }
            />
          ))}
        </Group>
      ))}
    </div>
  );
}
