import { Outlet } from 'react-router-dom';
import styles from './PagePlaceholder.module.css';

/** "student-directory" → "Student directory". */
export function pageTitle(pageKey: string): string {
  const words = pageKey.replace(/-/g, ' ');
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
