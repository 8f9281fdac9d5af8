// One equipment item as the administrator sees it: its details, images and units with their
// condition, use and open issues, from this computer and, while online, from the server.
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
  logLine,
  openIssuesText,
  UNIT_LOGS_SHOWN,
  type ShownEquipment,
  type ShownUnit,
} from '../equipment/equipmentRecord';
import { useEquipment } from '../equipment/useEquipment';
import { usedTimes } from '../equipmentRules';
import { statusTone, statusWords } from '../facilityRules';

const BASE = '/admin/assets/equipment';

const shownValue = (v: unknown) =>
  v === null || v === undefined || v === '' ? 'Not set' : String(v);

export function EquipmentDetailPage() {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  const online = useIsOnline();
  const { equipment, local, server, loading } = useEquipment(id, {
    withServer: online,
    base: BASE,
  });

  if (!id) return <MissingAsset title="Equipment" text="No equipment was specified." />;
  if (!equipment) {
    const waiting = loading || (online && server.loading);
    return (
      <MissingAsset
        title="Equipment"
        text={notShownText('equipment', { loading: waiting, online })}
      />
    );
  }

  const refresh = () => {
    void local.reload();
    if (online) void server.refetch();
  };

  return (
    <KitPage
      title={equipment.name}
      hint={`${equipment.type ? titleCase(String(equipment.type)) : 'Equipment'}${
        equipment.schoolName ? ` · ${equipment.schoolName}` : ''
      }${equipment.isGrouped ? ' · Grouped' : ''}`}
      actions={
        <AssetPageActions
          online={online}
          onRefresh={refresh}
          onEdit={() => navigate(`${BASE}/edit/${equipment.id}`)}
        />
      }
    >
      <div className={styles.stack}>
        <LiveDataWarning online={online} error={server.error} />
        <UnitFigures equipment={equipment} />
        <AssetSection title="Details">
          <dl className={styles.facts}>
            <dt>Equipment ID</dt>
            <dd data-identifier>{equipment.id}</dd>
            <dt>Description</dt>
            <dd>{shownValue(equipment.description)}</dd>
            <dt>Quantity</dt>
            <dd>{shownValue(equipment.quantity)}</dd>
          </dl>
        </AssetSection>
        {equipment.images.length ? (
          <AssetSection title="Images">
            <ul className={styles.images} aria-label="Images">
              {equipment.images.map((ref) => (
                <li key={ref} className={styles.imageItem}>
                  <img src={ref} alt="" className={styles.thumb} />
                </li>
              ))}
            </ul>
          </AssetSection>
        ) : null}
        <AssetSection title={`Units (${equipment.units.length})`}>
          {equipment.units.length ? (
            <ul className={styles.rows} aria-label="Units">
              {equipment.units.map((unit) => (
                <UnitCard key={unit.id} unit={unit} />
              ))}
            </ul>
          ) : (
            <p className={styles.note}>No individual units recorded for this equipment yet.</p>
          )}
        </AssetSection>
      </div>
    </KitPage>
  );
}

function UnitFigures({ equipment }: { equipment: ShownEquipment }) {
  const figures: Array<[string, number]> = [
    ['Units', equipment.totalUnits],
    ['Available', equipment.availableUnits],
    ['In use', equipment.inUseUnits],
    ['Maintenance', equipment.underMaintenanceUnits],
  ];
  return (
    <div className={styles.chips} aria-label="Unit figures">
      {figures.map(([label, n]) => (
        <div key={label} className={styles.figure}>
          <strong>{n}</strong>
          <span>{label}</span>
        </div>
      ))}
    </div>
  );
}

const orDash = (v: string) => v || '—';

function UnitCard({ unit }: { unit: ShownUnit }) {
  const issues = openIssuesText(unit.openMaintenanceCount);
  return (
    <li aria-label={unit.label || 'Unlabeled unit'}>
      <div className={styles.sectionHead}>
        <span className={styles.chips}>
          {unit.image ? <img src={unit.image} alt="" className={styles.thumb} /> : null}
          <strong>{unit.label || 'Unlabeled unit'}</strong>
        </span>
        <KitBadge tone={statusTone(unit.status)}>
          {unit.status ? statusWords(unit.status) : 'Unknown'}
        </KitBadge>
      </div>
      <span className={styles.sub}>
        {`Condition: ${orDash(statusWords(unit.condition))} · Location: ${orDash(
          unit.location,
        )} · Serial: ${orDash(unit.serialNumber)}`}
      </span>
      <span className={styles.sub}>
        {`${usedTimes(unit.useCount)} · Last used: ${
          unit.lastUsed ? formatDate(unit.lastUsed) : 'Never'
        }`}
      </span>
      {issues ? <span className={styles.warn}>{issues}</span> : null}
      {unit.maintenanceLogs.slice(0, UNIT_LOGS_SHOWN).map((log, i) => (
        <span key={String(log.id ?? i)} className={styles.sub}>
          {logLine(log)}
        </span>
      ))}
    </li>
  );
}
