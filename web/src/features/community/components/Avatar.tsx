import styles from './community.module.css';

/** The person's picture, else the initials of first and last name, "?" when there are none. */
export function Avatar({
  firstName,
  lastName,
  image,
}: {
  firstName?: string | null;
  lastName?: string | null;
  image?: string | null;
}) {
  if (image) return <img className={styles.avatar} src={image} alt="" />;
  const initials = `${(firstName ?? '').charAt(0)}${(lastName ?? '').charAt(0)}`.toUpperCase();
  return (
    <span className={styles.avatar} aria-hidden="true">
      {initials || '?'}
    </span>
  );
}
