import type { HelpEntry } from '../types';

export const studentsEntries: HelpEntry[] = [
  {
    id: 72,
    category: 'students',
    q: 'How do I add a new student?',
    a: 'Open Students in the sidebar and click “Add Student” (or the “Student” tile under “Create New” on the Home page). Fill in the “Register student” form: Basic info, Academic info with the Student ID, Class and Section, Contact info, Health info and Guardians, then click “Register student”. Tick “External / exam-only candidate (not enrolled in a class)” instead for someone who only sits an exam. This works without a connection: the student is saved on this computer and sent to the server when you are back online.',
  },
  {
    id: 73,
    category: 'students',
    q: 'How do I move a student to a different class?',
    a: 'Open Students, click the student to open their page and click “Edit Details”. Under Academic info choose the new Class and then its Section, and click “Update student”. The student appears in the new class section at once; if you are offline the change is saved on this computer and syncs when you are back online.',
  },
  {
    id: 74,
    category: 'students',
    q: "What shows up on a student's Progress and Performance pages?",
    a: "Open the student from Students and click the Progress tab (the Performance page shows the same view). “Academic progress” shows the current average, the change over the chosen weeks, terms or sessions, and the number of data points, a Trend chart and the “Latest subject breakdown” with each subject marked Improving, Declining or Stable. The figures come from the student's recorded grades; when there are none yet they come from generated reports, and the page says so. The Grades, Assignments, Attendance, Fees and Reports tabs beside it show the rest of the record.",
  },
  {
    id: 75,
    category: 'students',
    q: 'Can I record disciplinary incidents for a student?',
    a: "Yes. On the student's page click “Take action”: the disciplinary form opens with the student filled in, and you can also notify the student and their linked parents, deduct behaviour or house points and change the enrolment status. You can also open “Reports & Results” in the sidebar, choose “Disciplinary Records” and click “New record” to log, search and filter every incident. Saving a record needs a connection; the records then show on the student's Reports tab under Disciplinary Records and, read-only, to the class teacher.",
  },
  {
    id: 76,
    category: 'students',
    q: 'How do I add, rename or remove a class section?',
    a: "Open the “Classes” tile on the Home page. Each class lists its sections: click “Add section”, type a name such as B and click “Add”; click a section's pencil button to change its “Section name” or “Class teacher” and click “Save”; click its bin button to remove it. Only a section with no students and no attendance, reports or assignments can be removed, and a class keeps at least one section. These changes go straight to the server, so they need a connection.",
  },
  {
    id: 77,
    category: 'students',
    q: "What's the difference between deactivating and deleting a student?",
    a: "Both are buttons on the student's page and both need a connection. “Deactivate” marks the student inactive but keeps their record, and “Reactivate” brings them back at any time. “Delete” removes the student from the school, their class and any parent links for good; grades, attendance and reports already recorded are kept, but it cannot be undone, so deactivate instead if you may need the record again.",
  },
  {
    id: 78,
    category: 'students',
    q: "How do I open one class's own page?",
    a: "Open the “Classes” tile on the Home page and click a section's name. The class page opens on its Dashboard, with Time Table, Students, Attendance, Weekly Reports, Mid-term Reports, Disciplinary Records, Assignments, Personal Development Section and Lesson Check-in beside it. The class teacher sees the same page from Class in their own sidebar.",
  },
];
