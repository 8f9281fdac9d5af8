// Whether the signed-in person may see the assessment checks: asked of the server while
// online; offline, or before it answers, the checks stay hidden.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { queryOrThrow } from '../data/serverCall';
import { useIsOnline } from '../data/onlineFlag';
import { MY_ASSESSMENT_QUALITY_ACCESS } from '../../sync/operations/assessmentCheckDocuments';

export interface QualityAccess {
  enabled: boolean;
  isLead: boolean;
}

const CLOSED: QualityAccess = { enabled: false, isLead: false };

export function useAssessmentQualityAccess(): QualityAccess {
  const client = useApolloClient();
  const online = useIsOnline();
  const [access, setAccess] = useState<QualityAccess>(CLOSED);
  useEffect(() => {
    if (!online) {
      setAccess(CLOSED);
      return;
    }
    let live = true;
    queryOrThrow(client, MY_ASSESSMENT_QUALITY_ACCESS)
      .then((data) => {
        if (!live) return;
        const got = data.myAssessmentQualityAccess;
        setAccess({ enabled: got?.enabled === true, isLead: got?.isLead === true });
      })
      .catch((err) => {
        console.error('[AssessmentQualityAccess] check failed:', err);
        if (live) setAccess(CLOSED);
      });
    return () => {
      live = false;
    };
  }, [client, online]);
  return online ? access : CLOSED;
}
