// "Attendance Reports": the administrator's reports tab, and the delegated reports and gate
// screens, which show fewer tabs.
import { useState } from 'react';
import type { Timers } from '@/sync/timers';
import { KitPage, KitTabs } from '@/ui/kit';
import { AbsenceRunsTab } from './AbsenceRunsTab';
import { GateLogTab } from './GateLogTab';
import { RegisterTab } from './RegisterTab';
import { SmsTab } from './SmsTab';
import { TodayTab } from './TodayTab';

type View = 'today' | 'register' | 'runs' | 'gate' | 'sms';

const VIEWS: ReadonlyArray<readonly [View, string]> = [
  ['today', 'Today'],
  ['register', 'Register'],
  ['runs', 'Absent in a row'],
  ['gate', 'Gate log'],
  ['sms', 'SMS'],
];

export interface AttendanceReportsProps {
  /** False on a delegated screen: the administrator's own tabs are left out. */
  adminTabs?: boolean;
  /** The views to show, when not all. */
  only?: readonly string[];
  timers?: Timers;
}

export function AttendanceReportsPage({ adminTabs = true, only, timers }: AttendanceReportsProps) {
  const tabs = VIEWS.filter(
    ([view]) => (!only || only.includes(view)) && (adminTabs || view !== 'sms'),
  );
  const [view, setView] = useState<View>(tabs[0]?.[0] ?? 'gate');
  return (
    <KitPage
      title="Attendance Reports"
      hint="Student attendance from the class register and from ID cards scanned at the gate. Needs an internet connection."
    >
      <KitTabs<View> tabs={tabs} value={view} onChange={setView} />
      {view === 'today' ? <TodayTab timers={timers} /> : null}
      {view === 'register' ? <RegisterTab /> : null}
      {view === 'runs' ? <AbsenceRunsTab /> : null}
      {view === 'gate' ? <GateLogTab /> : null}
      {view === 'sms' ? <SmsTab /> : null}
    </KitPage>
  );
}
