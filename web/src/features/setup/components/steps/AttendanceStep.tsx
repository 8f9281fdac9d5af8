import { useState } from 'react';
import { ATTENDANCE_SETTINGS_UPDATE } from '../../api/setupDocuments';
import { KitField, KitInput } from '@/ui/kit';
import type { GeoPoint } from '@/ui/pickers/geoPoint';
import { LocationPicker } from '@/ui/pickers/LocationPicker';
import { TimePicker } from '@/ui/pickers/TimePicker';
import { formatTime, parseTime, type TimeParts } from '@/ui/pickers/timeText';
import { DEFAULT_STAFF_ATTENDANCE, DEFAULT_STUDENT_ATTENDANCE, overlay } from '../../setupDefaults';
import { StepFrame } from '../StepFrame';
import { ToggleField } from '../ToggleField';
import type { StepProps } from './stepProps';
import form from '../setupForm.module.css';

type TimeKey = 'markLateAfter' | 'markAbsentAfter' | 'closeTime';
type Policy = { [K in TimeKey]: string } & { maxAbsentDays: number | string };

/** Numbers are held as typed while editing and stored as numbers. */
type StaffPolicy = Policy & {
  enabled: boolean;
  geofencingEnabled: boolean;
  radiusMeters: number | string;
};

const TIMES: ReadonlyArray<[TimeKey, string]> = [
  ['markLateAfter', 'Mark late after'],
  ['markAbsentAfter', 'Mark absent after'],
  ['closeTime', 'School closing time'],
];

const asNumber = (v: unknown, fallback: number) => {
  const n = Number(v);
  return String(v).trim() !== '' && Number.isFinite(n) ? n : fallback;
};

const locationOf = (v: unknown): GeoPoint | null => {
  if (!v || typeof v !== 'object') return null;
  const { latitude, longitude } = v as Record<string, unknown>;
  const num = (x: unknown) => (typeof x === 'number' ? x : null);
  if (num(latitude) === null && num(longitude) === null) return null;
  return { latitude: num(latitude), longitude: num(longitude) };
};

/** One time of day; it is written back once hour, minute and period are all chosen. */
function TimeSetting({
  label,
  group,
  value,
  onChange,
}: {
  label: string;
  group: string;
  value: string;
  onChange: (text: string) => void;
}) {
  const [parts, setParts] = useState<TimeParts>(() => parseTime(value));
  return (
    <div className={form.timeField} role="group" aria-label={group}>
      <span className={form.label}>{label}</span>
      <TimePicker
        time={parts}
        changeTime={(part, chosen) => {
          const next = { ...parts, [part]: chosen };
          setParts(next);
          const text = formatTime(next);
          if (text) onChange(text);
        }}
      />
    </div>
  );
}

function PolicyFields({
  title,
  policy,
  onChange,
}: {
  title: string;
  policy: Policy;
  onChange: (patch: Partial<Policy>) => void;
}) {
  return (
    <section className={form.group} aria-label={title}>
      <h3 className={form.groupTitle}>{title}</h3>
      <div className={form.grid}>
        {TIMES.map(([key, label]) => (
          <TimeSetting
            key={key}
            label={label}
            group={`${title}: ${label}`}
            value={policy[key]}
            onChange={(text) => onChange({ [key]: text })}
          />
        ))}
        <KitField label="Max absent days before action">
          <KitInput
            type="number"
            min={0}
            value={policy.maxAbsentDays}
            onChange={(e) => onChange({ maxAbsentDays: e.target.value })}
          />
        </KitField>
      </div>
    </section>
  );
}

/** Step 4: when students and staff count as late or absent, and staff sign-in rules. */
export function AttendanceStep({ school, save, running, onSaved }: StepProps) {
  const [student, setStudent] = useState<Policy>(() =>
    overlay(DEFAULT_STUDENT_ATTENDANCE, school.markAttendanceSettings),
  );
  const [staff, setStaff] = useState<StaffPolicy>(() =>
    overlay(DEFAULT_STAFF_ATTENDANCE, school.staffAttendanceSettings),
  );
  const [location, setLocation] = useState<GeoPoint | null>(() => locationOf(school.location));

  const submit = async () => {
    const saved = await save(ATTENDANCE_SETTINGS_UPDATE, 'attendanceSettingsUpdate', {
      id: school.id,
      markAttendanceSettings: {
        ...student,
        maxAbsentDays: asNumber(student.maxAbsentDays, DEFAULT_STUDENT_ATTENDANCE.maxAbsentDays),
      },
      staffAttendanceSettings: {
        ...staff,
        maxAbsentDays: asNumber(staff.maxAbsentDays, DEFAULT_STAFF_ATTENDANCE.maxAbsentDays),
        radiusMeters: asNumber(staff.radiusMeters, DEFAULT_STAFF_ATTENDANCE.radiusMeters),
      },
      location,
    });
    if (saved) onSaved();
  };

  return (
    <StepFrame
      step={4}
      label="Attendance Settings"
      title="Set Your Attendance Policies"
      onSave={submit}
      onSkip={submit}
      skipLabel="Skip — use default attendance policies"
      disabled={running}
    >
      <PolicyFields
        title="Student Attendance"
        policy={student}
        onChange={(p) => setStudent((s) => ({ ...s, ...p }))}
      />
      <PolicyFields
        title="Staff Attendance"
        policy={staff}
        onChange={(p) => setStaff((s) => ({ ...s, ...p }))}
      />
      <div className={form.group}>
        <ToggleField
          label="Enable staff attendance tracking"
          on="Enabled"
          off="Disabled"
          checked={staff.enabled}
          onChange={(enabled) => setStaff((s) => ({ ...s, enabled }))}
        />
        {staff.enabled ? (
          <ToggleField
            label="Require staff to be on-site to sign in (geofencing)"
            on="Enabled"
            off="Disabled"
            checked={staff.geofencingEnabled}
            onChange={(geofencingEnabled) => setStaff((s) => ({ ...s, geofencingEnabled }))}
          />
        ) : null}
        {staff.enabled && staff.geofencingEnabled ? (
          <>
            <KitField label="Sign-in radius (meters)">
              <KitInput
                type="number"
                min={1}
                value={staff.radiusMeters}
                onChange={(e) => setStaff((s) => ({ ...s, radiusMeters: e.target.value }))}
              />
            </KitField>
            <div className={form.timeField}>
              <span className={form.label}>School location</span>
              <LocationPicker value={location} onChange={setLocation} />
            </div>
          </>
        ) : null}
      </div>
    </StepFrame>
  );
}
