// The class pages' navigation; links are relative, so they keep the section in the address.
import { NavLink } from 'react-router-dom';
import styles from './ClassOverview.module.css';

export const CLASS_LINKS: readonly { label: string; to: string }[] = [
  { label: 'Dashboard', to: 'dashboard' },
  { label: 'Time Table', to: 'timetable' },
  { label: 'Students', to: 'students' },
  { label: 'Attendance', to: 'attendance' },
  { label: 'Weekly Reports', to: 'weekly-reports' },
  { label: 'Mid-term Reports', to: 'midterm-reports' },
  { label: 'Disciplinary Records', to: 'disciplinary-records' },
  { label: 'Assignments', to: 'assignments' },
  { label: 'Personal Development Section', to: 'personal-developments' },
  { label: 'Lesson Check-in', to: 'check-in' },
];

export function ClassNav({ base }: { base: string }) {
  return (
    <nav className={styles.nav} aria-label="Class">
      {CLASS_LINKS.map((link) => (
        <NavLink
          key={link.to}
          to={`${base}/${link.to}`}
          className={({ isActive }) => (isActive ? `${styles.link} ${styles.active}` : styles.link)}
        >
          {link.label}
        </NavLink>
      ))}
    </nav>
  );
}
