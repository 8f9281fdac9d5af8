// One facility as the administrator sees it: details, images, weekly availability, bookings and
// maintenance, from this computer and, while online, refreshed from the server.
import { useNavigate, useParams } from 'react-router-dom';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitBadge, KitPage } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { titleCase } from '@tvh/common/naming/textCase';
import {
  AssetPageActions,
  LiveDataWarning,
  MissingAsset,
  notShownText,
} from '../components/AssetPageParts';
import { AssetSection } from '../components/AssetSection';
import styles from '../components/AssetForm.module.css';
import {
  availabilityLine,
  fixedBookingWhat,
  fixedBookingWhen,
  type ShownFacility,
} from '../facility/facilityRecord';
import { useFacility } from '../facility/useFacility';
import { statusTone, statusWords } from '../facilityRules';

const BASE = '/admin/assets/facilities';

const shownValue = (v: unknown) =>
  v === null || v === undefined || v === '' ? 'Not set' : String(v);

export function FacilityDetailPage() {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  const online = useIsOnline();
  const { facility, local, server, loading } = useFacility(id, { withServer: online, base: BASE });

  if (!id) return <MissingAsset title="Facility" text="No facility was specified." />;
  if (!facility) {
    const waiting = loading || (online && server.loading);
    return (
      <MissingAsset
        title="Facility"
        text={notShownText('facility', { loading: waiting, online })}
      />
    );
  }

  const refresh = () => {
    void local.reload();
    if (online) void server.refetch();
  };

  return (
    <KitPage
      title={facility.name}
      hint={`${facility.type ? titleCase(String(facility.type)) : 'Facility'}${
        facility.schoolName ? ` · ${facility.schoolName}` : ''
      }`}
      actions={
        <AssetPageActions
          online={online}
          onRefresh={refresh}
          onEdit={() => navigate(`${BASE}/edit/${facility.id}`)}
        />
      }
    >
      <div className={styles.stack}>
        <LiveDataWarning online={online} error={server.error} />
        {facility.deleted ? (
          <p className={styles.alert}>This facility has been soft-deleted.</p>
        ) : null}
        <FacilityHeader facility={facility} />
        <FacilityDetails facility={facility} />
        {facility.images.length ? (
          <AssetSection title="Images">
            <ul className={styles.images} aria-label="Images">
              {facility.images.map((ref) => (
                <li key={ref} className={styles.imageItem}>
                  <img src={ref} alt="" className={styles.thumb} />
                </li>
              ))}
            </ul>
          </AssetSection>
        ) : null}
        <FacilityWeek facility={facility} />
        <FacilityBookings facility={facility} />
        <AssetSection title="Maintenance History">
          {facility.maintenanceLogs.length ? (
            <ul className={styles.rows}>
              {facility.maintenanceLogs.map((log) => (
                <li key={String(log.id)}>
                  <span>{String(log.issue ?? '')}</span>
                  <span className={styles.sub}>
                    {`${statusWords(log.status)} · Reported ${formatDate(log.dateReported)}`}
                  </span>
                </li>
              ))}
            </ul>
          ) : (
            <p className={styles.note}>No maintenance history</p>
          )}
        </AssetSection>
        <AssetSection title="System">
          <dl className={styles.facts}>
            <dt>Record ID</dt>
            <dd data-identifier>{facility.id}</dd>
            <dt>Last updated</dt>
            <dd>{facility.updatedAt ? formatDate(facility.updatedAt, true) : 'Not set'}</dd>
          </dl>
        </AssetSection>
      </div>
    </KitPage>
  );
}

function FacilityHeader({ facility }: { facility: ShownFacility }) {
  return (
    <div className={styles.sectionHead}>
      <div className={styles.chips}>
        {facility.status ? (
          <KitBadge tone={statusTone(facility.status)}>{statusWords(facility.status)}</KitBadge>
        ) : null}
        <KitBadge tone={facility.isAvailable ? 'ok' : 'bad'}>
          {facility.isAvailable ? 'Available' : 'Unavailable'}
        </KitBadge>
        {facility.shared ? <KitBadge tone="info">Shared</KitBadge> : null}
      </div>
      <div className={styles.figure}>
        <strong>{facility.bookingCount}</strong>
        <span>Total bookings</span>
      </div>
    </div>
  );
}

function FacilityDetails({ facility }: { facility: ShownFacility }) {
  return (
    <AssetSection title="Details">
      <dl className={styles.facts}>
        <dt>Facility ID</dt>
        <dd data-identifier>{facility.id}</dd>
        <dt>Description</dt>
        <dd>{shownValue(facility.description)}</dd>
        <dt>Capacity</dt>
        <dd>{shownValue(facility.capacity)}</dd>
        <dt>Location</dt>
        <dd>{shownValue(facility.location)}</dd>
        <dt>Group</dt>
        <dd>{shownValue(facility.group)}</dd>
      </dl>
      <h3 className={styles.sectionTitle}>Features</h3>
      {facility.features.length ? (
        <ul className={styles.tags} aria-label="Features">
          {facility.features.map((f) => (
            <li key={f} className={styles.tag}>
              {f}
            </li>
          ))}
        </ul>
      ) : (
        <p className={styles.note}>No features listed</p>
      )}
    </AssetSection>
  );
}

function FacilityWeek({ facility }: { facility: ShownFacility }) {
  return (
    <AssetSection title="Weekly Availability">
      {facility.availability.length ? (
        <ul className={styles.rows}>
          {facility.availability.map((day) => (
            <li key={String(day.day)}>{availabilityLine(day)}</li>
          ))}
        </ul>
      ) : (
        <p className={styles.note}>No weekly availability configured</p>
      )}
      <h3 className={styles.sectionTitle}>Recurring (fixed) bookings</h3>
      {facility.fixedBookings.length ? (
        <ul className={styles.rows}>
          {facility.fixedBookings.map((b, i) => (
            <li key={i}>
              <span>{fixedBookingWhen(b)}</span>
              <span className={styles.sub}>{fixedBookingWhat(b)}</span>
            </li>
          ))}
        </ul>
      ) : (
        <p className={styles.note}>No recurring bookings</p>
      )}
    </AssetSection>
  );
}

function FacilityBookings({ facility }: { facility: ShownFacility }) {
  const shown = facility.bookings.slice(0, 10);
  return (
    <AssetSection title="Upcoming & Recent Bookings">
      {shown.length ? (
        <ul className={styles.rows}>
          {shown.map((b) => (
            <li key={String(b.id)}>
              <span>{String(b.title ?? '')}</span>
              <span className={styles.sub}>
                {`${formatDate(b.startDate)}${b.startTime ? ` · ${String(b.startTime)}` : ''}`}
              </span>
            </li>
          ))}
        </ul>
      ) : (
        <p className={styles.note}>No bookings recorded</p>
      )}
    </AssetSection>
  );
}
