// The analytics page's five server-only section cards, in the table's order.
import { SERVER_ANALYTICS_SECTIONS } from '@tvh/common/config/serverAnalytics';
import type { DetailTable } from '../engine/types';
import { SectionCard, type SectionState } from './SectionCard';

export function ServerSections({
  states,
  onOpenDetail,
}: {
  states: readonly SectionState[];
  onOpenDetail: (table: DetailTable) => void;
}) {
  return (
    <>
      {SERVER_ANALYTICS_SECTIONS.map((info) => {
        const state = states.find((s) => s.key === info.key) ?? { key: info.key, loading: false };
        return (
          <SectionCard
            key={info.key}
            state={state}
            title={info.title}
            onOpenDetail={onOpenDetail}
          />
        );
      })}
    </>
  );
}
