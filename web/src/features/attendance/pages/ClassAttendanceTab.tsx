// The class's register tab: the roll to mark and save in one request, which is what a teacher
// opens the tab for, or the day's marks as a chart and table that follow live marks. Both views
// share the chosen day.
import { useState } from 'react';
import { readStoredAuth } from '@/auth/storedAuth';
import { useTeacherClass } from '@/ui/classArea';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { Header, type ListView } from '@/ui/listPage';
import { RegisterGrid } from '../components/RegisterGrid';
import { RegisterList } from '../components/RegisterList';
import { useRegisterDay } from '../hooks/useRegisterDay';
import styles from '../components/ClassRegister.module.css';

export function ClassAttendanceTab({ now = () => new Date() }: { now?: () => Date }) {
  const cls = useTeacherClass();
  // The day's marks open first; marking the roll is the second view.
  const [view, setView] = useState<ListView>('grid');
  const [dayKey, setDayKey] = useState(() => localDayKey(now()));
  const day = useRegisterDay(cls.classSectionId, dayKey);
  const canOverride = readStoredAuth()?.type === 'admin';
  const className = (cls.classSection?.class as { name?: unknown } | null | undefined)?.name;

  return (
    <div className={styles.tab}>
      <Header
        title={view === 'grid' ? 'View Attendance' : 'Manage Attendance'}
        clxName={typeof className === 'string' ? className : null}
        classSection={cls.classSection as { section?: unknown } | null}
        term={cls.term}
        isOnline={cls.isOnline}
        view={view}
        setView={setView}
        gridTitle="View Attendance"
        listTitle="Manage Attendance"
        namedViews
      />
      {view === 'grid' ? (
        <RegisterGrid
          sectionId={cls.classSectionId}
          dayKey={dayKey}
          setDayKey={setDayKey}
          day={day}
          now={now}
        />
      ) : (
        <RegisterList
          cls={cls}
          dayKey={dayKey}
          setDayKey={setDayKey}
          day={day}
          canOverride={canOverride}
        />
      )}
    </div>
  );
}
