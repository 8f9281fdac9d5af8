import { useEffect } from 'react';
import { isRouteErrorResponse, useRouteError } from 'react-router-dom';
import { ProblemScreen } from './ProblemScreen';
import styles from './ProblemScreen.module.css';

function describe(error: unknown): { text: string; status: string | null } {
  if (isRouteErrorResponse(error)) {
    const data = error.data as { message?: unknown } | undefined;
    const message = typeof data?.message === 'string' ? data.message : '';
    return { text: message || error.statusText || 'Unknown error', status: String(error.status) };
  }
  const e = error as { message?: unknown; statusText?: unknown; status?: unknown } | null;
  const text =
    (typeof e?.message === 'string' && e.message) ||
    (typeof e?.statusText === 'string' && e.statusText) ||
    (typeof error === 'string' && error) ||
    'Unknown error';
  const status = e?.status !== undefined && e?.status !== null ? String(e.status) : null;
  return { text, status };
}

/** The error screen of the role areas. */
export function FallbackComponent() {
  const error = useRouteError();
  useEffect(() => {
    console.error('App Error:', error);
  }, [error]);
  const { text, status } = describe(error);
  return (
    <ProblemScreen title="Something went wrong">
      <p>An unexpected error occurred in the application.</p>
      <div className={styles.details}>Error: {text}</div>
      {status && <p>Status: {status}</p>}
    </ProblemScreen>
  );
}

/** The class area's own error screen. */
export function ClassAreaError() {
  return <p>Error loading the page. Please try again later.</p>;
}
