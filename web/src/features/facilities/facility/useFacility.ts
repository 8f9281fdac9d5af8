// One facility for its pages: the local view row, and online the server's copy, which is also
// kept locally (unqueued) so the next offline visit shows it. A page open on a facility made
// offline follows it to its server id once the first send has given it one.
import { useNavigate } from 'react-router-dom';
import { isTempId } from '@/db';
import { GET_FACILITY_DETAIL } from '../api/assetDocuments';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useServerRefresh } from '@/ui/data/useServerRefresh';
import { facilityForDB, shownFacility } from './facilityRecord';

type Data = Record<string, unknown>;

export function useFacility(
  id: string,
  { withServer, base }: { withServer: boolean; base: string },
) {
  const navigate = useNavigate();
  const local = useLoadFromDB<Data>({ store: 'facilities_with_details', id, enabled: !!id });
  const server = useServerRefresh(GET_FACILITY_DETAIL, {
    id,
    store: 'facilities',
    dataKey: 'facility',
    pickForDB: facilityForDB,
    skip: !withServer || !id || isTempId(id),
  });
  const { reload } = local;
  useFollowReplacedId('facilities', id, (realId) => {
    void reload().then(() => navigate(`${base}/${realId}`, { replace: true }));
  });
  const serverCopy: Data | null = server.data?.facility ?? null;
  const row = local.items[0] ?? null;
  return {
    facility: shownFacility(row, withServer ? serverCopy : null),
    row,
    local,
    server,
    loading: (!local.firstReadDone || local.loading) && !row,
  };
}
