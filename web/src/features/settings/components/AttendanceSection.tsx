import { useRef, useState } from 'react';
import { ATTENDANCE_SETTINGS_UPDATE } from '../api/settingsDocuments';
import { pinnedPoint, type GeoPoint } from '@/ui/pickers/geoPoint';
import { LocationPicker } from '@/ui/pickers/LocationPicker';
import type { StoredRecord } from '@/ui/store/records';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import {
  attendanceSections,
  locationOf,
  staffAttendanceForm,
  studentAttendanceForm,
  type NumberText,
} from '../schoolForms';
import { FormGrid, NumberField, TextField } from './FormGrid';
import { Note } from './Note';
import { SimpleSection } from './SimpleSection';
import { SwitchList } from './SwitchRow';
import styles from './groups.module.css';

const STUDENT_SWITCHES = [
  { key: 'saturdayAttendance', label: 'Students attend on Saturdays' },
  { key: 'sundayAttendance', label: 'Students attend on Sundays' },
  { key: 'gateEnabled', label: 'Allow ID cards to be scanned at the gate' },
  { key: 'notifyGateEntry', label: 'Tell parents in the app when their child enters school' },
  { key: 'notifyGateExit', label: 'Tell parents in the app when their child leaves school' },
  { key: 'smsOnAbsence', label: 'Text parents when their child is absent' },
  {
    key: 'smsOnArrivalAfterAbsence',
    label: 'Text parents if the child arrives after the absence text',
  },
];

const STAFF_SWITCHES = [
  { key: 'enabled', label: 'Enable staff attendance tracking' },
  {
    key: 'geofencingEnabled',
    label: 'Geofencing',
    hint: 'Only allow staff sign-in within the radius below',
  },
  {
    key: 'gateCardScanning',
    label: 'Sign staff in and out with their ID card at the gate',
    hint: 'A gate officer scans the staff ID card in the staff app: the first scan of the day signs in, the next signs out. Print the cards in Staff Management → ID Cards. Staff can still sign in on their own phone.',
  },
  { key: 'saturdayAttendance', label: 'Staff work on Saturdays' },
  { key: 'sundayAttendance', label: 'Staff work on Sundays' },
];

export function AttendanceSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const opened = useRef({
    students: studentAttendanceForm(school),
    staff: staffAttendanceForm(school),
  });
  const [students, setStudents] = useState(opened.current.students);
  const [staff, setStaff] = useState(opened.current.staff);
  const [location, setLocation] = useState<GeoPoint | null>(() => locationOf(school));
  const student = (key: string) => (v: NumberText | string | boolean) =>
    setStudents((f) => ({ ...f, [key]: v }));
  const staffSet = (key: string) => (v: NumberText | string | boolean) =>
    setStaff((f) => ({ ...f, [key]: v }));

  const save = () =>
    saveSection({
      mutation: ATTENDANCE_SETTINGS_UPDATE,
      field: 'attendanceSettingsUpdate',
      input: {
        ...attendanceSections(students, staff, opened.current),
        // Half a point (one coordinate being typed) leaves the stored place as it is.
        location: pinnedPoint(location) ? location : locationOf(school),
      },
      success: 'Attendance settings saved',
    }).then((saved) => {
      // Show what was kept: a number past its limit went as the limit.
      if (!saved) return;
      opened.current = {
        students: studentAttendanceForm(saved),
        staff: staffAttendanceForm(saved),
      };
      setStudents(opened.current.students);
      setStaff(opened.current.staff);
    });

  return (
    <SimpleSection section="attendance" title="Attendance Settings" onSave={save}>
      <fieldset className={styles.group}>
        <legend className={styles.legend}>Students</legend>
        <FormGrid>
          <TextField
            label="Mark late after"
            value={students.markLateAfter}
            onChange={student('markLateAfter')}
          />
          <TextField
            label="Mark absent after"
            value={students.markAbsentAfter}
            onChange={student('markAbsentAfter')}
          />
          <TextField
            label="School close time"
            value={students.closeTime}
            onChange={student('closeTime')}
          />
          <NumberField
            label="Max absent days"
            value={students.maxAbsentDays}
            min={0}
            onChange={student('maxAbsentDays')}
          />
          <NumberField
            label="Flag after days absent in a row"
            hint="0 turns the flag off"
            value={students.consecutiveAbsenceAlertDays}
            min={0}
            max={30}
            onChange={student('consecutiveAbsenceAlertDays')}
          />
        </FormGrid>
        <Note>
          Attendance is not taken on Saturdays, Sundays or holidays. Turn a day on if the school
          opens then: it can be marked, and anyone not marked is recorded absent like on any other
          school day.
        </Note>
        <SwitchList specs={STUDENT_SWITCHES} form={students} onChange={(k, v) => student(k)(v)} />
        <Note>
          A gate officer scans each student&apos;s ID card in the staff app. Absence texts go out
          once a day, at the &ldquo;Mark absent after&rdquo; time. A flag setting of 0 turns the
          flag off.
        </Note>
      </fieldset>
      <fieldset className={styles.group}>
        <legend className={styles.legend}>Staff</legend>
        <SwitchList specs={STAFF_SWITCHES} form={staff} onChange={(k, v) => staffSet(k)(v)} />
        <FormGrid>
          <NumberField
            label="Geofence radius (meters)"
            value={staff.radiusMeters}
            min={10}
            onChange={staffSet('radiusMeters')}
          />
          <TextField
            label="Mark late after"
            value={staff.markLateAfter}
            onChange={staffSet('markLateAfter')}
          />
          <TextField
            label="Mark absent after"
            value={staff.markAbsentAfter}
            onChange={staffSet('markAbsentAfter')}
          />
          <TextField label="Close time" value={staff.closeTime} onChange={staffSet('closeTime')} />
          <NumberField
            label="Max absent days"
            value={staff.maxAbsentDays}
            min={0}
            onChange={staffSet('maxAbsentDays')}
          />
        </FormGrid>
        {staff.geofencingEnabled ? (
          <div className={styles.location} data-testid="school-location">
            <span className={styles.label}>School location</span>
            <span className={styles.hint}>Required for geofenced sign-in to work</span>
            <LocationPicker value={location} onChange={setLocation} />
          </div>
        ) : null}
      </fieldset>
    </SimpleSection>
  );
}
