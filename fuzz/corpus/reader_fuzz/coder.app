 _                      (tm)
| | __ __   __ __  __
| |/ / \ \ / / \ \/ /
|   (   \ ' /   )  (
|_|\_\   \_/   /_/\_\
'.....................'
ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ
KVX Application Generator coded by Zed Hollow [KVX].

ÄÍ CúOúDúEúR   AùPùPùLùIùCùAùTùIùOùN ÍÄ
;  Date: 05/21/1991
;  Time: 09:04:11.97
;  System: 80486
;  KVX_APP_GEN v1.0

Handle   :: Zo‰ Mller
Real Name:: JOS‚

Voice    :: (-99) 999-9999
Data     :: (0  ) 0  -0   

Past    Affiliations:: 
Present Affiliations:: 

Reason for Application::
1:[                                               ]
2:[                                               ]
3:[                                               ]

Boards On::
1:[                    ] [(0  ) 0  -0   ] [               ]
2:[                    ] [(0  ) 0  -0   ] [               ]
3:[                    ] [(0  ) 0  -0   ] [               ]

ÄÍ EúNúD   AùPùPùLùIùCùAùTùIùOùN ÍÄ
