import { Outlet } from 'react-router-dom';
import styles from './PagePlaceholder.module.css';

// A key names what a page does after what it is about ("facility-new", "vehicle-form"); a title
// reads the other way round, and a form is named by its subject alone.
const ACTIONS: ReadonlyArray<[suffix: string, verb: string]> = [
  ['-new', 'New'],
  ['-edit', 'Edit'],
  ['-form', ''],
];

/** "student-directory" → "Student directory", "facility-new" → "New facility". */
export function pageTitle(pageKey: string): string {
  const [suffix, verb] = ACTIONS.find(([end]) => pageKey.endsWith(end)) ?? ['', ''];
  const subject = pageKey.slice(0, pageKey.length - suffix.length).replace(/-/g, ' ');
  const words = verb ? `${verb} ${subject}` : subject;
  return words.charAt(0).toUpperCase() + words.slice(1);
}

/** Stands in for a page that a later part of the application brings. */
export function PagePlaceholder({ pageKey }: { pageKey: string }) {
  return (
    <section className={styles.placeholder} data-page={pageKey}>
      <h1>{pageTitle(pageKey)}</h1>
      <p>This page is not available in this version yet.</p>
    </section>
  );
}

/** Stands in for a section's frame: its pages show through. */
export function SectionPlaceholder() {
  return <Outlet />;
}
