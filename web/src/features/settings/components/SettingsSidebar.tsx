import { titleCase } from '@tvh/common/naming/textCase';
import type { StoredRecord } from '@/ui/store/records';
import { SECTIONS, type SettingsSection } from '../sections';
import styles from './SettingsSidebar.module.css';

type Loose = Record<string, unknown>;

/** Who the settings belong to, at the head of the sidebar. */
export interface SidebarOwner {
  /** A picture's address, shown round; else `initials`. */
  image: string | null;
  initials: string;
  name: string;
  role: string;
}

/** The sidebar of a settings page: its owner, its sections, and the connection state. */
export function SettingsNav({
  owner,
  sections,
  current,
  online,
  onOpen,
}: {
  owner: SidebarOwner;
  sections: readonly SettingsSection[];
  current: string;
  online: boolean;
  onOpen: (id: string) => void;
}) {
  return (
    <nav className={styles.sidebar} aria-label="Settings">
      <div className={styles.school}>
        {owner.image ? (
          <img src={owner.image} alt="" className={styles.logo} />
        ) : (
          <span className={styles.initial} aria-hidden="true">
            {owner.initials}
          </span>
        )}
        <span className={styles.names}>
          <span className={styles.name}>{owner.name}</span>
          <span className={styles.role}>{owner.role}</span>
        </span>
      </div>
      <ul className={styles.list}>
        {sections.map(({ icon: Icon, ...s }) => (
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
    <SettingsNav
      owner={{
        image: typeof logo === 'string' && logo ? logo : null,
        initials: (name[0] ?? 'S').toUpperCase(),
        name: name ? titleCase(name) : 'School',
        role: 'Administrator',
      }}
      sections={SECTIONS}
      current={current}
      online={online}
      onOpen={onOpen}
    />
  );
}
