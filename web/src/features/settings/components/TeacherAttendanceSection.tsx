// The settings page's teacher attendance card: what a teacher must prove to check in to a lesson.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitField, KitSelect, confirmAction, useNotify, useSchoolId } from '@/ui/kit';
import {
  GET_TEACHER_ATTENDANCE_SETTINGS,
  ROTATE_CLASSROOM_QR_CODES,
  UPDATE_TEACHER_ATTENDANCE_SETTINGS,
} from '../api/checkInDocuments';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import {
  CHECK_IN_METHODS,
  GRACE_LIMITS,
  OPENS_LIMITS,
  asksAllOrAny,
  loadedSettings,
  settingsInput,
  supportedTimeZones,
  timeZoneChoices,
  type CheckInMethod,
  type ProofRequirement,
  type TeacherAttendanceForm,
} from '../teacherAttendanceForm';
import { ChoiceGroup } from './ChoiceGroup';
import { FormActions, FormGrid, NumberField } from './FormGrid';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import { SwitchRow } from './SwitchRow';
import styles from './PolicyPanels.module.css';

const HINT =
  "When a timetable is approved, each lesson goes on its teacher's schedule. Teachers get a reminder before each lesson and check in from the staff app. A lesson with no check-in by the end of the grace period is marked missed, and you're told.";

const NO_LOCATION = "Set the school's location under Attendance Settings first. ";

const METHOD_TEXT: Record<CheckInMethod, { label: string; hint: string }> = {
  GEOFENCE_DEVICE: {
    label: 'On the school grounds, from their own phone',
    hint: "The phone's location must be inside the school's radius, not faked, and it must be the one phone registered to the teacher. A new phone needs your approval.",
  },
  QR: {
    label: 'Scan the printed classroom code',
    hint: "Print each classroom's code from its class page and put it on the wall. Easy to photograph and share, so combine it with the one above.",
  },
  CLASS_DEVICE_CODE: {
    label: 'Scan the code on a classroom screen',
    hint: 'A screen in the classroom shows a code that changes every 30 seconds, so a photo of it is useless elsewhere. Set a screen up from the class page.',
  },
  CLASS_REP: {
    label: 'Class rep confirms',
    hint: 'The class\'s reps answer in the student app whether each teacher came, independently of the teacher. A "didn\'t come" on a checked-in lesson alerts you.',
  },
};

const REQUIRE_CHOICES = [
  { value: 'ALL' as ProofRequirement, label: 'All of them are needed (strongest)' },
  { value: 'ANY' as ProofRequirement, label: 'Any one is enough' },
];

const FOOTER =
  "No check-in method can't be beaten on its own. The strongest set-up combines the phone check with an independent one: a class rep or a classroom screen. A teacher who checks in and then leaves early is only caught by the class rep.";

export function TeacherAttendanceSection() {
  const client = useApolloClient();
  const notify = useNotify();
  const schoolId = useSchoolId('admin');
  const load = useCallback(async () => {
    const data = await queryOrThrow(client, GET_TEACHER_ATTENDANCE_SETTINGS, {
      id: schoolId ?? '',
    });
    return loadedSettings(data.school);
  }, [client, schoolId]);
  const { state, reload } = useServerPanel(load);
  const loaded = state.status === 'ready' ? state.data : null;
  const [form, setForm] = useState<TeacherAttendanceForm | null>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    if (loaded) setForm(loaded.form);
  }, [loaded]);

  const zones = useMemo(
    () => (form ? timeZoneChoices(form.timezone, supportedTimeZones()) : []),
    [form],
  );

  const set = (patch: Partial<TeacherAttendanceForm>) =>
    setForm((f) => (f ? { ...f, ...patch } : f));
  const tick = (method: CheckInMethod, on: boolean) =>
    setForm((f) =>
      f
        ? {
            ...f,
            methods: on ? [...f.methods, method] : f.methods.filter((m) => m !== method),
          }
        : f,
    );

  const save = async () => {
    if (!form || !loaded) return;
    setBusy(true);
    try {
      await mutateOrThrow(client, UPDATE_TEACHER_ATTENDANCE_SETTINGS, {
        input: settingsInput(form, loaded),
      });
      await reload();
      notify('success', 'Teacher attendance settings saved.');
    } catch (err) {
      notify('error', failureText(err, "Couldn't save the settings."));
    } finally {
      setBusy(false);
    }
  };

  const replaceCodes = async () => {
    const sure = await confirmAction(
      "Replace every classroom's printed code? The old printouts stop working at once, so print and put up the new ones.",
      { confirmLabel: 'Replace the codes' },
    );
    if (!sure) return;
    setBusy(true);
    try {
      await mutateOrThrow(client, ROTATE_CLASSROOM_QR_CODES, {});
      notify('success', 'Classroom codes replaced. Print the new ones from each class page.');
    } catch (err) {
      notify('error', failureText(err, "Couldn't replace the codes."));
    } finally {
      setBusy(false);
    }
  };

  return (
    <SettingsCard
      section="teacherAttendance"
      title="Teacher attendance"
      hint={HINT}
      action={
        loaded && form
          ? {
              label: busy ? 'Saving…' : 'Save teacher attendance settings',
              onClick: () => void save(),
              disabled: busy,
            }
          : undefined
      }
    >
      {state.status === 'loading' ? <Note>Loading…</Note> : null}
      {state.status === 'failed' ? <Note>{state.message}</Note> : null}
      {loaded && form ? (
        <div className={styles.stack}>
          <FormGrid>
            <KitField
              label="School time zone"
              hint="Lesson and duty times are read in this time zone."
            >
              <KitSelect
                value={form.timezone}
                options={zones.map((z) => [z, z] as const)}
                onChange={(e) => set({ timezone: e.target.value })}
              />
            </KitField>
          </FormGrid>
          <fieldset className={styles.plain}>
            <legend className={styles.legend}>What must a teacher prove to check in?</legend>
            {CHECK_IN_METHODS.map((method) => {
              const blocked = method === 'GEOFENCE_DEVICE' && !loaded.hasLocation;
              return (
                <SwitchRow
                  key={method}
                  label={METHOD_TEXT[method].label}
                  hint={(blocked ? NO_LOCATION : '') + METHOD_TEXT[method].hint}
                  checked={form.methods.includes(method)}
                  disabled={blocked || busy}
                  onChange={(on) => tick(method, on)}
                />
              );
            })}
            {form.methods.length === 0 ? (
              <Note>
                Nothing selected: teachers can check in with one tap during the lesson, and
                you&apos;ll see those check-ins as self-reported.
              </Note>
            ) : null}
          </fieldset>
          {asksAllOrAny(form.methods) ? (
            <ChoiceGroup
              name="teacher-proofs"
              label="Of the proofs the teacher gives"
              choices={REQUIRE_CHOICES}
              value={form.require}
              onChange={(require) => set({ require })}
            />
          ) : null}
          {form.methods.includes('CLASS_REP') ? (
            <SwitchRow
              label="Show a check-in as unconfirmed until a class rep confirms it"
              checked={form.requireRepConfirmation}
              disabled={busy}
              onChange={(requireRepConfirmation) => set({ requireRepConfirmation })}
            />
          ) : null}
          <FormGrid>
            <NumberField
              label="Grace period (minutes)"
              hint="After a lesson starts, before it's marked missed."
              value={form.graceMinutes}
              min={GRACE_LIMITS.min}
              max={GRACE_LIMITS.max}
              onChange={(graceMinutes) => set({ graceMinutes })}
            />
            <NumberField
              label="Check-in opens (minutes before)"
              value={form.checkInOpensMinutesBefore}
              min={OPENS_LIMITS.min}
              max={OPENS_LIMITS.max}
              onChange={(checkInOpensMinutesBefore) => set({ checkInOpensMinutesBefore })}
            />
          </FormGrid>
          <FormActions>
            <KitButton kind="ghost" busy={busy} onClick={() => void replaceCodes()}>
              Replace all printed classroom codes
            </KitButton>
          </FormActions>
          <Note>{FOOTER}</Note>
        </div>
      ) : null}
    </SettingsCard>
  );
}
