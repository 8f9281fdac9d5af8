// "Staff accountability": the administrator's page, and the delegated screen without "Phones".
import { useState } from 'react';
import type { Timers } from '@/sync/timers';
import { KitPage, KitTabs } from '@/ui/kit';
import { ExcusesTab } from './ExcusesTab';
import { PhonesTab } from './PhonesTab';
import { ReportTab } from './ReportTab';
import { TodayTab } from './TodayTab';
import { ScreenLink } from '@/ui/layout/ScreenLink';

type View = 'today' | 'excuses' | 'phones' | 'report';

export function StaffAccountabilityPage({
  adminTabs = true,
  timers,
}: {
  /** False on a delegated screen: the administrator's "Phones" tab is left out. */
  adminTabs?: boolean;
  timers?: Timers;
}) {
  const [view, setView] = useState<View>('today');
  const tabs = (
    [
      ['today', 'Today'],
      ['excuses', 'Excuses'],
      ['phones', 'Phones'],
      ['report', 'Report'],
    ] as const
  ).filter(([v]) => adminTabs || v !== 'phones');
  return (
    <KitPage
      title="Staff accountability"
      hint={
        <>
          Lessons come from approved timetables; teachers check in from the staff app with the proof
          set in <ScreenLink to="/admin/settings">Settings → Teacher Attendance</ScreenLink>. Duties
          come from <ScreenLink to="/admin/staff/duties">Staff → Duties</ScreenLink>.
        </>
      }
    >
      <KitTabs<View> tabs={tabs} value={view} onChange={setView} />
      {view === 'today' ? <TodayTab timers={timers} /> : null}
      {view === 'excuses' ? <ExcusesTab /> : null}
      {view === 'phones' && adminTabs ? <PhonesTab /> : null}
      {view === 'report' ? <ReportTab /> : null}
    </KitPage>
  );
}
