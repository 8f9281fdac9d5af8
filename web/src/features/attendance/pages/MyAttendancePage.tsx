// "My Attendance": the staff member's own day, history and month.
import { useState } from 'react';
import { KitPage, KitTabs } from '@/ui/kit';
import { AttendanceClock } from '../components/AttendanceClock';
import { AttendanceStatsStrip } from '../components/AttendanceStatsStrip';
import { CalendarTab } from '../components/CalendarTab';
import { HistoryTab } from '../components/HistoryTab';
import { MarkDayDialog, type MarkStatus } from '../components/MarkDayDialog';
import { TodayTab } from '../components/TodayTab';
import { useMyAttendance, type AttendanceRole } from '../hooks/useMyAttendance';
import { useNtsSessions } from '../hooks/useNtsSessions';
import { attendanceStats, todayRecordOf } from '../myAttendanceFigures';

type Tab = 'today' | 'history' | 'calendar';
const TABS = [
  ['today', 'Today'],
  ['history', 'History'],
  ['calendar', 'Calendar'],
] as const;

export function MyAttendancePage({ role }: { role: AttendanceRole }) {
  const attendance = useMyAttendance(role);
  const staffSessions = useNtsSessions(attendance.schoolId, role === 'staff');
  const [tab, setTab] = useState<Tab>('today');
  const [marking, setMarking] = useState<MarkStatus | null>(null);
  const now = new Date();
  const today = todayRecordOf(attendance.records, now);

  return (
    <KitPage
      title="My Attendance"
      hint="Track your sign-in, sign-out and attendance history"
      actions={<AttendanceClock />}
    >
      <AttendanceStatsStrip
        stats={attendanceStats(attendance.records)}
        loading={attendance.loading}
      />
      <KitTabs tabs={TABS} value={tab} onChange={setTab} />
      {tab === 'today' ? (
        <TodayTab
          today={today}
          settings={attendance.settings}
          busy={attendance.busy}
          onSignIn={() => void attendance.signIn()}
          onSignOut={() => void attendance.signOut(today)}
          onMark={setMarking}
        />
      ) : null}
      {tab === 'history' ? (
        <HistoryTab
          records={attendance.records}
          loading={attendance.loading}
          sessions={role === 'staff' ? staffSessions : undefined}
          now={now}
        />
      ) : null}
      {tab === 'calendar' ? <CalendarTab records={attendance.records} now={now} /> : null}
      {marking ? (
        <MarkDayDialog
          status={marking}
          busy={attendance.busy !== null}
          onConfirm={(reason) => attendance.markDay(marking, reason)}
          onClose={() => setMarking(null)}
        />
      ) : null}
    </KitPage>
  );
}

export const TeacherAttendance = () => <MyAttendancePage role="teacher" />;
export const StaffMyAttendance = () => <MyAttendancePage role="staff" />;
