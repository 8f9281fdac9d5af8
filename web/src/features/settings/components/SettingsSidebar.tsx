import { titleCase } from '../../../ui/naming/textCase';
import type { StoredRecord } from '../../../ui/store/records';
import { SECTIONS } from '../sections';
import styles from './SettingsSidebar.module.css';

type Loose = Record<string, unknown>;

export function SettingsSidebar({
  school,
  current,
  online,
  onOpen,
}: {
  school: StoredRecord;
  current: string;
  online: boolean;
  onOpen: (id: string) => void;
}) {
  const name = typeof school.name === 'string' ? school.name.trim() : '';
  const logo = (school.branding as Loose | undefined)?.logo;
  return (
    <nav className={styles.sidebar} aria-label="Settings">
      <div className={styles.school}>
        {typeof logo === 'string' && logo ? (
          <img src={logo} alt="" className={styles.logo} />
        ) : (
          <span className={styles.initial} aria-hidden="true">
            {(name[0] ?? 'S').toUpperCase()}
          </span>
        )}
        <span className={styles.names}>
          <span className={styles.name}>{name ? titleCase(name) : 'School'}</span>
          <span className={styles.role}>Administrator</span>
        </span>
      </div>
      <ul className={styles.list}>
        {SECTIONS.map(({ icon: Icon, ...s }) => (
          <li key={s.id}>
            <button
              type="button"
              className={s.id === current ? `${styles.entry} ${styles.current}` : styles.entry}
              aria-current={s.id === current ? 'true' : undefined}
              onClick={() => onOpen(s.id)}
            >
              <span className={styles.icon} aria-hidden="true">
                <Icon size={14} strokeWidth={2.25} />
              </span>
              <span className={styles.label}>{s.label}</span>
              <span className={styles.chevron} aria-hidden="true">
                ›
              </span>
            </button>
          </li>
        ))}
      </ul>
      <div className={online ? `${styles.state} ${styles.online}` : styles.state}>
        <span className={styles.dot} aria-hidden="true" />
        {online ? 'Online' : 'Offline'}
      </div>
    </nav>
  );
}
