// One equipment item for its pages: the local view row with its units and, while online, the
// server's copy, which is only shown (the units and logs it carries are not rows of this
// computer). A page open on an item made offline follows it to its server id.
import { useQuery } from '@apollo/client';
import { useNavigate } from 'react-router-dom';
import { isTempId } from '@/db';
import { GET_EQUIPMENT_DETAIL } from '../api/assetDocuments';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { shownEquipment } from './equipmentRecord';

type Data = Record<string, unknown>;

export function useEquipment(
  id: string,
  { withServer, base }: { withServer: boolean; base: string },
) {
  const navigate = useNavigate();
  const local = useLoadFromDB<Data>({ store: 'equipment_with_units', id, enabled: !!id });
  const server = useQuery(GET_EQUIPMENT_DETAIL, {
    variables: { id },
    skip: !withServer || !id || isTempId(id),
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'all',
    notifyOnNetworkStatusChange: true,
  });
  const { reload } = local;
  useFollowReplacedId('equipment', id, (realId) => {
    void reload().then(() => navigate(`${base}/${realId}`, { replace: true }));
  });
  const serverCopy = withServer ? (server.data?.equipment ?? null) : null;
  const row = local.items[0] ?? null;
  return {
    equipment: shownEquipment(row, serverCopy),
    row,
    local,
    server,
    loading: (!local.firstReadDone || local.loading) && !row,
  };
}
