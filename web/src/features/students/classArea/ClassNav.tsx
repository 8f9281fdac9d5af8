// The class pages' navigation; links are built on the section in the address.
import { Link, useLocation, useParams } from 'react-router-dom';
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

/** The class area's own address: links are built on it, never relative to the page shown. */
export function classAreaBase(pathname: string, id: string): string {
  return pathname.startsWith('/admin/') ? `/admin/classes/${id}` : `/teacher/class/${id}`;
}

export function useClassAreaBase(): string {
  const { id = '' } = useParams();
  const { pathname } = useLocation();
  return classAreaBase(pathname, id);
}

/** The link the path belongs to; the area's own address shows the dashboard. */
export function classLinkOn(base: string, pathname: string): string | null {
  const rest = pathname.replace(/\/+$/, '');
  if (rest === base) return 'dashboard';
  if (!rest.startsWith(`${base}/`)) return null;
  const word = rest.slice(base.length + 1).split('/')[0];
  return CLASS_LINKS.some((l) => l.to === word) ? word : null;
}

export function ClassNav({ base }: { base: string }) {
  const { pathname } = useLocation();
  const on = classLinkOn(base, pathname);
  return (
    <nav className={styles.nav} aria-label="Class">
      {CLASS_LINKS.map((link) => (
        <Link
          key={link.to}
          to={`${base}/${link.to}`}
          className={link.to === on ? `${styles.link} ${styles.active}` : styles.link}
          aria-current={link.to === on ? 'page' : undefined}
        >
          {link.label}
        </Link>
      ))}
    </nav>
  );
}
