// Where "My analytics" links each of the signed-in person's sections, by role. Only a teacher's
// entries and rows about a student link to that student.
import { idSegment, type PersonRoute } from '../server/withRoutes';

export type StaffRole = 'teacher' | 'staff';

interface SectionLink {
  route: string;
  routeLabel: string;
}

export const MY_SECTION_LINKS: Record<StaffRole, Record<string, SectionLink>> = {
  teacher: {
    myAttendance: { route: '/teacher/attendance', routeLabel: 'Open attendance' },
    myTeaching: { route: '/teacher/assignments', routeLabel: 'Open assignments' },
    myDuties: { route: '/teacher/duties', routeLabel: 'Open duties' },
  },
  staff: {
    myAttendance: { route: '/non-teaching-staff/attendance', routeLabel: 'Open attendance' },
    myDuties: { route: '/non-teaching-staff/duties', routeLabel: 'Open duties' },
  },
};

export function myPersonRoute(role: StaffRole): PersonRoute {
  if (role !== 'teacher') return () => undefined;
  return (entry) => {
    const student = idSegment(entry.studentId);
    return student ? `/teacher/students/${student}` : undefined;
  };
}
