// The two sections laid out as tabs: staff management and a student's page.
import { useEffect, useState } from 'react';
import {
  CalendarCheck,
  Clock,
  FileText,
  Gauge,
  Gavel,
  Hourglass,
  NotebookText,
  ScrollText,
  TriangleAlert,
  UserCheck,
  Users,
} from 'lucide-react';
import { useParams } from 'react-router-dom';
import { DB } from '../../db';
import { titleCase } from '@tvh/common/naming/textCase';
import { TabsScreen, type ScreenTab } from './TabsScreen';

const STAFF = '/admin/staff';

export const STAFF_TABS: readonly ScreenTab[] = [
  {
    name: 'Teachers',
    tab: 'teachers',
    to: `${STAFF}/teachers`,
    items: [
      {
        name: 'Teachers',
        icon: Users,
        to: 'teachers',
        notOn: ['pending', 'availability', 'availability-conflicts', 'attendance', 'workloads'],
      },
      { name: 'Pending Approvals', icon: Hourglass, to: 'teachers/pending' },
      { name: 'Teacher Availability', icon: UserCheck, to: 'teachers/availability' },
      { name: 'Timetable Conflicts', icon: TriangleAlert, to: 'teachers/availability-conflicts' },
      { name: 'Attendance', icon: CalendarCheck, to: 'teachers/attendance' },
      { name: 'Class Period Attendance', icon: Clock, to: 'teachers/period-attendance' },
      { name: 'Teaching Load', icon: Gauge, to: 'teachers/workloads' },
    ],
  },
  {
    name: 'Non-Teaching Staff',
    tab: 'non-teaching-staff',
    to: `${STAFF}/non-teaching-staff`,
    items: [
      {
        name: 'Non-Teaching Staff',
        icon: Users,
        to: 'non-teaching-staff',
        notOn: ['pending', 'attendance'],
      },
      { name: 'Pending Approvals', icon: Hourglass, to: 'non-teaching-staff/pending' },
      { name: 'Attendance', icon: CalendarCheck, to: 'non-teaching-staff/attendance' },
    ],
  },
  { name: 'Duties', tab: 'duties', to: `${STAFF}/duties` },
  { name: 'Accountability', tab: 'accountability', to: `${STAFF}/accountability` },
  { name: 'ID Cards', tab: 'id-cards', to: `${STAFF}/id-cards` },
];

export function StaffTabs() {
  return <TabsScreen base={STAFF} tabs={STAFF_TABS} header="Staff Management" />;
}

export function studentTabs(id: string): ScreenTab[] {
  const base = `/admin/students/${id}`;
  const tab = (name: string, word: string, alsoOn?: readonly string[]): ScreenTab => ({
    name,
    tab: word,
    to: `${base}/${word}`,
    alsoOn,
  });
  return [
    { name: 'Details', tab: id, to: base },
    // The academic progress page is also reached as "performance".
    tab('Progress', 'progress', ['performance']),
    tab('Grades', 'grades'),
    tab('Assignments', 'assignments'),
    tab('Attendance', 'attendance'),
    tab('Fees', 'fees'),
    {
      name: 'Reports',
      tab: 'reports',
      to: `${base}/reports/weekly`,
      items: [
        { name: 'Weekly Reports', icon: NotebookText, to: 'reports/weekly' },
        { name: 'Mid-term Reports', icon: FileText, to: 'reports/midterm' },
        { name: 'Terminal Reports', icon: ScrollText, to: 'reports/terminal' },
        { name: 'Disciplinary Records', icon: Gavel, to: 'reports/disciplinary' },
      ],
    },
  ];
}

function useStudentFirstName(id: string): string {
  const [name, setName] = useState('');
  useEffect(() => {
    let live = true;
    DB.get('students', id)
      .then((record) => {
        if (live) setName(titleCase((record as { firstName?: unknown } | null)?.firstName ?? ''));
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [id]);
  return name;
}

export function StudentTabs() {
  const id = useParams().id ?? '';
  const header = useStudentFirstName(id);
  return (
    <TabsScreen key={id} base={`/admin/students/${id}`} tabs={studentTabs(id)} header={header} />
  );
}
