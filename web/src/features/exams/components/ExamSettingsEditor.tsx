// The exam settings as groups that open on their heading; every change replaces one field of
// one group and hands the whole settings object to the owner.
import { useState, type ReactNode } from 'react';
import { KitField, KitInput, KitSelect } from '@/ui/kit';
import { clampBriefingWait, type ExamSettings, type SettingsGroup } from '../model/examSettings';
import styles from './ExamSettingsEditor.module.css';

export interface PickOption {
  id: string;
  label: string;
}

type Setter = <G extends SettingsGroup>(
  group: G,
  field: keyof ExamSettings[G],
  value: unknown,
) => void;

export function Group({ title, children }: { title: string; children: ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <section className={styles.group}>
      <button
        type="button"
        className={styles.head}
        aria-expanded={open}
        onClick={() => setOpen((v) => !v)}
      >
        {title} <span aria-hidden>{open ? '▲' : '▼'}</span>
      </button>
      {open ? <div className={styles.body}>{children}</div> : null}
    </section>
  );
}

export function Switch({
  label,
  on,
  onChange,
}: {
  label: string;
  on: boolean;
  onChange: (v: boolean) => void;
}) {
  return (
    <label className={styles.switch}>
      <input
        type="checkbox"
        role="switch"
        checked={on}
        onChange={(e) => onChange(e.target.checked)}
      />
      {label}
    </label>
  );
}

const idOf = (v: unknown) =>
  typeof v === 'string' ? v : (((v as { id?: unknown } | null)?.id as string | undefined) ?? '');

/** A searchable list of choices, each ticked or not. */
function CheckList({
  label,
  hint,
  options,
  chosen,
  onChange,
}: {
  label: string;
  hint: string;
  options: readonly PickOption[];
  chosen: readonly unknown[];
  onChange: (ids: string[]) => void;
}) {
  const [search, setSearch] = useState('');
  const ids = chosen.map(idOf).filter(Boolean);
  const text = search.trim().toLowerCase();
  const shown = options.filter((o) => !text || o.label.toLowerCase().includes(text));
  return (
    <div className={styles.checkList}>
      <span className={styles.listLabel}>
        {label} <span className={styles.hint}>{hint}</span>
      </span>
      <KitInput
        aria-label={`Search ${label}`}
        placeholder={`Search ${label}…`}
        value={search}
        onChange={(e) => setSearch(e.target.value)}
      />
      <ul className={styles.options}>
        {shown.length === 0 ? <li className={styles.hint}>No matches</li> : null}
        {shown.map((o) => (
          <li key={o.id}>
            <label>
              <input
                type="checkbox"
                checked={ids.includes(o.id)}
                onChange={(e) =>
                  onChange(e.target.checked ? [...ids, o.id] : ids.filter((i) => i !== o.id))
                }
              />{' '}
              {o.label}
            </label>
          </li>
        ))}
      </ul>
      <span className={styles.hint}>{ids.length} selected</span>
    </div>
  );
}

export function ExamSettingsEditor({
  settings,
  onChange,
  classes,
  students,
}: {
  settings: ExamSettings;
  onChange: (next: ExamSettings) => void;
  classes: readonly PickOption[];
  students: readonly PickOption[];
}) {
  const set: Setter = (group, field, value) =>
    onChange({ ...settings, [group]: { ...settings[group], [field]: value } });
  const { timing, access, behavior, grading, security, monitoring } = settings;
  const whole = (v: string, min: number, max = Number.MAX_SAFE_INTEGER) =>
    Math.min(max, Math.max(min, Math.round(Number(v) || 0)));
  return (
    <div className={styles.editor} role="group" aria-labelledby="exam-settings-title">
      <h3 id="exam-settings-title" className={styles.title}>
        Exam Settings
      </h3>
      <Group title="Timing">
        <KitField label="Duration Mode">
          <KitSelect
            value={timing.durationMode}
            options={[
              ['PER_STUDENT', 'Per Student'],
              ['FIXED', 'Fixed'],
            ]}
            onChange={(e) => set('timing', 'durationMode', e.target.value)}
          />
        </KitField>
        <KitField label="Late Entry Grace (min)">
          <KitInput
            type="number"
            min={0}
            value={timing.lateEntryGracePeriod}
            onChange={(e) => set('timing', 'lateEntryGracePeriod', whole(e.target.value, 0))}
          />
        </KitField>
        <KitField label="Minimum wait before Begin Exam is enabled (seconds, up to 1800)">
          <KitInput
            type="number"
            min={0}
            max={1800}
            value={timing.minBriefingWaitSecs}
            onChange={(e) =>
              set('timing', 'minBriefingWaitSecs', clampBriefingWait(e.target.value))
            }
          />
        </KitField>
        <Switch
          label="Allow late entry"
          on={timing.lateEntryAllowed}
          onChange={(v) => set('timing', 'lateEntryAllowed', v)}
        />
        <Switch
          label="Auto-submit on time end"
          on={timing.autoSubmitOnEnd}
          onChange={(v) => set('timing', 'autoSubmitOnEnd', v)}
        />
      </Group>
      <Group title="Access">
        <CheckList
          label="Allowed Classes"
          hint="Leave empty to allow every class"
          options={classes}
          chosen={access.allowedClasses}
          onChange={(ids) => set('access', 'allowedClasses', ids)}
        />
        <CheckList
          label="Allowed Students"
          hint="Leave empty to allow every student"
          options={students}
          chosen={access.allowedStudents}
          onChange={(ids) => set('access', 'allowedStudents', ids)}
        />
        <CheckList
          label="Excluded Students"
          hint="Blocks these students even if otherwise allowed"
          options={students}
          chosen={access.excludedStudents}
          onChange={(ids) => set('access', 'excludedStudents', ids)}
        />
        <KitField label="Max Attempts">
          <KitInput
            type="number"
            min={1}
            value={access.maxAttempts}
            onChange={(e) => set('access', 'maxAttempts', whole(e.target.value, 1))}
          />
        </KitField>
        <Switch
          label="Require approval to enter"
          on={access.requireApproval}
          onChange={(v) => set('access', 'requireApproval', v)}
        />
        <Switch
          label="Restrict if fees are owed"
          on={access.restrictIfFeesOwed}
          onChange={(v) => set('access', 'restrictIfFeesOwed', v)}
        />
      </Group>
      <Group title="Behavior">
        <Switch
          label="Shuffle questions"
          on={behavior.shuffleQuestions}
          onChange={(v) => set('behavior', 'shuffleQuestions', v)}
        />
        <Switch
          label="Shuffle answer options"
          on={behavior.shuffleOptions}
          onChange={(v) => set('behavior', 'shuffleOptions', v)}
        />
        <Switch
          label="Show one question at a time"
          on={behavior.showOneQuestionAtATime}
          onChange={(v) => set('behavior', 'showOneQuestionAtATime', v)}
        />
        <Switch
          label="Allow back navigation"
          on={behavior.allowBackNavigation}
          onChange={(v) => set('behavior', 'allowBackNavigation', v)}
        />
        <Switch
          label="Randomize per student"
          on={behavior.randomizePerStudent}
          onChange={(v) => set('behavior', 'randomizePerStudent', v)}
        />
      </Group>
      <Group title="Grading">
        <KitField label="Pass Mark (%)">
          <KitInput
            type="number"
            min={0}
            max={100}
            value={grading.passMark}
            onChange={(e) => set('grading', 'passMark', whole(e.target.value, 0, 100))}
          />
        </KitField>
        <KitField label="Release Mode">
          <KitSelect
            value={grading.releaseMode}
            options={[
              ['IMMEDIATE', 'Immediate'],
              ['AFTER_SUBMISSION', 'After Submission'],
              ['SCHEDULED', 'Scheduled'],
            ]}
            onChange={(e) => set('grading', 'releaseMode', e.target.value)}
          />
        </KitField>
        {grading.releaseMode === 'SCHEDULED' ? (
          <KitField label="Result Release Date">
            <KitInput
              type="date"
              value={
                grading.resultReleaseDate ? String(grading.resultReleaseDate).slice(0, 10) : ''
              }
              onChange={(e) => set('grading', 'resultReleaseDate', e.target.value || null)}
            />
          </KitField>
        ) : null}
        <Switch
          label="Show score to student"
          on={grading.showScore}
          onChange={(v) => set('grading', 'showScore', v)}
        />
        <Switch
          label="Show correct answers"
          on={grading.showCorrectAnswers}
          onChange={(v) => set('grading', 'showCorrectAnswers', v)}
        />
        <Switch
          label="Show student's own answers"
          on={grading.showStudentAnswers}
          onChange={(v) => set('grading', 'showStudentAnswers', v)}
        />
      </Group>
      <Group title="Security">
        <KitField label="Max Violations">
          <KitInput
            type="number"
            min={1}
            value={security.maxViolations}
            onChange={(e) => set('security', 'maxViolations', whole(e.target.value, 1))}
          />
        </KitField>
        <Switch
          label="Prevent tab switching"
          on={security.preventTabSwitch}
          onChange={(v) => set('security', 'preventTabSwitch', v)}
        />
        <Switch
          label="Prevent copy & paste"
          on={security.preventCopyPaste}
          onChange={(v) => set('security', 'preventCopyPaste', v)}
        />
        <Switch
          label="Force fullscreen mode"
          on={security.fullscreenMode}
          onChange={(v) => set('security', 'fullscreenMode', v)}
        />
        <Switch
          label="Track focus loss"
          on={security.trackFocusLoss}
          onChange={(v) => set('security', 'trackFocusLoss', v)}
        />
        <Switch
          label="Auto-submit on max violations"
          on={security.autoSubmitOnViolation}
          onChange={(v) => set('security', 'autoSubmitOnViolation', v)}
        />
      </Group>
      <Group title="Monitoring">
        <Switch
          label="Allow invigilator to pause"
          on={monitoring.allowPause}
          onChange={(v) => set('monitoring', 'allowPause', v)}
        />
        <Switch
          label="Allow invigilator to resume"
          on={monitoring.allowResume}
          onChange={(v) => set('monitoring', 'allowResume', v)}
        />
        <Switch
          label="Allow force submit"
          on={monitoring.allowForceSubmit}
          onChange={(v) => set('monitoring', 'allowForceSubmit', v)}
        />
        <Switch
          label="Allow time extension"
          on={monitoring.allowTimeExtension}
          onChange={(v) => set('monitoring', 'allowTimeExtension', v)}
        />
      </Group>
    </div>
  );
}
