import styles from './GetDate.module.css';

const FORMAT = new Intl.DateTimeFormat('en-US', {
  weekday: 'short',
  month: 'short',
  day: 'numeric',
});

/** Today as "Thu, Mar 5" with a calendar mark. */
export function GetDate({ now = new Date() }: { now?: Date }) {
  return (
    <p className={styles.date}>
      <svg className={styles.icon} viewBox="0 0 24 24" aria-hidden="true">
        <path d="M7 2v2H5a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h14a2 2 0 0 0 2-2V6a2 2 0 0 0-2-2h-2V2h-2v2H9V2H7zm-2 8h14v10H5V10z" />
      </svg>
      {FORMAT.format(now)}
    </p>
  );
}
