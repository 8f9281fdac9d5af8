// A hint's pointer to another screen ("Assets → Facilities"): a link to that screen's route,
// given whole from the root so it reads the same from any page. A screen of another role's area
// (the administrator's settings, seen from a teacher's delegated page) cannot be opened from
// here, so there the words stay plain text.
import type { ReactNode } from 'react';
import { Link, useLocation } from 'react-router-dom';
import styles from './ScreenLink.module.css';

const areaOf = (path: string) => path.split('/')[1] ?? '';

export function ScreenLink({ to, children }: { to: string; children: ReactNode }) {
  const { pathname } = useLocation();
  if (!to.startsWith('/')) throw new Error(`A screen link is given from the root: ${to}`);
  if (areaOf(to) !== areaOf(pathname)) return <>{children}</>;
  return (
    <Link to={to} className={styles.link}>
      {children}
    </Link>
  );
}
